/*
 * Loads the chat's wallet cards as QML scenes, checks what they show and grabs pictures of them in
 * both themes. One test lays out still cards from faces built by hand. The other two load a live
 * card from a message row, click it, act in its detail sheet and close the sheet, with a fake
 * backend answering by route. Items are found by object name, and request counts tell when the
 * card or its sheet asked the server. A test makes its WalletScreen before it loads QML, because
 * that sets the status cache instance.
 */
#include <QtTest>

#include "core/utils/json/json_write.h"
#include "features/chat/providers/timeline_row.h"
#include "features/chat/widgets/message_bubble/wallet_card_face.h"
#include "features/chat/widgets/wallet_card_fixture.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The conversation's live card of `type` for the message row `row`.
QByteArray liveCardQml(const QByteArray &type)
{
    // `type` is pasted into the source as an element name, so it must be a type the imports offer
    // and one that takes a `row`. The root's `row` is required, so loadQml has to be given it as
    // an initial property.
    return "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Chat\n"
           "Rectangle {\n    id: root\n    required property var row\n    color: Theme.pageBackground\n    "
           + type + " { objectName: \"card\"; x: 24; y: 24; row: root.row }\n}\n";
}

// The delegates declare `modelData` as required so that the Repeater hands them the list's entry,
// which becomes the bubble's `face`. The Flow keeps 16 px free on both sides: a root 720 wide
// leaves 720 - 32 = 688 before the cards wrap.
const QByteArray kGallery = R"(import QtQuick
import Lanmere.Core
import Lanmere.Chat
Rectangle {
    id: root
    required property var redPackets
    required property var transfers
    color: Theme.pageBackground
    Flow {
        x: 16; y: 16; width: root.width - 32; spacing: 16
        Repeater { model: root.redPackets; RedPacketBubble { required property var modelData; face: modelData } }
        Repeater { model: root.transfers; TransferBubble { required property var modelData; face: modelData } }
    }
}
)";

// The cache and haptics of the card tests, beside a screen.
struct WalletScreen
{
    // Runs after the members are built, so the address handed out is that of a finished cache.
    WalletScreen() { WalletStatusCache::setInstance(&cache); }
    // Runs before the members are destroyed, so the instance is cleared while the cache still
    // exists and the next test cannot meet a dangling pointer.
    ~WalletScreen() { WalletStatusCache::setInstance(nullptr); }

    // The body is written out as JSON text, so a live card has to parse it before it can show
    // anything.
    QVariant rowOf(MessageItemType type, const boost::json::object &body, bool outgoing)
    {
        auto message = std::make_shared<MessageItem>();
        message->id = QStringLiteral("m-1");
        message->senderId = outgoing ? QStringLiteral("me") : QStringLiteral("u-2");
        message->type = type;
        message->content = json::writeString(body);
        message->isOutgoing = outgoing;
        TimelineRow row;
        row.source = message;
        row.message = message;
        row.isGroup = true;
        return QVariant::fromValue(row);
    }
    // The item must exist: find() gives null for a name not in the scene, and the result is
    // dereferenced here.
    QString text(const QString &objectName) { return screen.find(objectName)->property("text").toString(); }

    ScreenFixture screen{QSize(720, 900)};
    // Declared before the cache, which takes its address; members are destroyed in reverse order,
    // so the store also outlives the cache.
    InMemoryPreferences store;
    WalletStatusCache cache{&store};
    RecordingHaptics haptics;
};

} // namespace

class TestWalletCardScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCardState();
    void redPacketSheet();
    void transferSheet();
};

void TestWalletCardScreens::everyCardState()
{
    WalletScreen s;
    QVariantList redPackets;
    // Three statuses, each unclaimed and claimed, give 6 faces; the packet without a greeting
    // below makes 7.
    for (const char *status : {"active", "finished", "expired"}) {
        for (bool claimed : {false, true}) {
            RedPacketInfo info = WalletCardFixture::packet(QStringLiteral("rp"), redPacketStatusFromString(status));
            info.isClaimed = claimed;
            if (claimed)
                info.claimedAmount = Money::fromHundredths(888);
            // One card gets a greeting too long for its line, so the title check below also meets
            // an elided text.
            if (claimed && info.status == RedPacketStatus::Active)
                info.message = QStringLiteral("一个很长很长的祝福语，长到一行放不下也要好好省略掉才行");
            redPackets.append(QVariant::fromValue(WalletCardFace::ofRedPacket(info)));
        }
    }
    RedPacketInfo empty = WalletCardFixture::packet(QStringLiteral("rp"));
    empty.message.clear();
    redPackets.append(QVariant::fromValue(WalletCardFace::ofRedPacket(empty)));
    QVariantList transfers;
    // Four statuses seen from both sides give 8 faces; the own ones carry a long remark, the
    // others none.
    for (const char *status : {"pending", "accepted", "rejected", "expired"}) {
        for (bool isMine : {true, false}) {
            TransferInfo info = WalletCardFixture::transfer(QStringLiteral("tf"), transferStatusFromString(status));
            if (isMine)
                info.remark = QStringLiteral("午饭钱，还有一段很长的备注文字要被省略");
            transfers.append(QVariant::fromValue(WalletCardFace::ofTransfer(info, isMine)));
        }
    }
    QVERIFY(s.screen.loadQml(kGallery, {{QStringLiteral("redPackets"), redPackets}, {QStringLiteral("transfers"), transfers}}));
    s.screen.settle();
    const QList<QQuickItem *> states = s.screen.findAll(QStringLiteral("walletState"));
    // 7 + 8 = 15, one state label per card, so a delegate that was not created shows up as a short
    // count.
    QCOMPARE(states.size(), redPackets.size() + transfers.size());
    // Every picture loads: the fallback icon stays hidden.
    for (QQuickItem *fallback : s.screen.findAll(QStringLiteral("walletPictureFallback")))
        QVERIFY(!fallback->isVisible());
    // A title may be cut if it reports so; otherwise its natural width has to fit the item. Text
    // that runs past its edge without being elided fails here.
    for (QQuickItem *title : s.screen.findAll(QStringLiteral("walletTitle")))
        QVERIFY(title->property("truncated").toBool() || title->property("implicitWidth").toReal() <= title->width());
    // A pointer left over a card could bring hover styling into the pictures.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("wallet_cards"));
}

void TestWalletCardScreens::redPacketSheet()
{
    WalletScreen s;
    const QString id = QStringLiteral("rp-s");
    RedPacketInfo server = WalletCardFixture::packet(id);
    // The tags must reach the screen as typed, on the card and in the sheet alike, and not turn
    // the greeting bold.
    server.message = QStringLiteral("<b>恭喜发财</b>");
    const QString detailPath = WalletCardFixture::redPacketPath(id);
    s.screen.backend.setRoute("GET", detailPath, WalletCardFixture::served(server));
    // The amount is in whole currency units, not hundredths: 1.23 must be shown as ¥1.23.
    s.screen.backend.setRoute("POST", detailPath + QStringLiteral("/claim"),
                              FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"amount":1.23}})"));
    QVERIFY(s.screen.loadQml(liveCardQml("LiveRedPacketBubble"),
                             {{QStringLiteral("row"), s.rowOf(MessageItemType::RedPacket, server.toJson(), false)}}));
    s.screen.settle();
    QCOMPARE(s.text(QStringLiteral("walletTitle")), QStringLiteral("<b>恭喜发财</b>"));
    QCOMPARE(s.screen.find(QStringLiteral("walletTitle"))->property("textFormat").toInt(), int(Qt::PlainText));
    // The first fetch waits less than a second, so this step lets it through as request 1.
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(detailPath), 1);
    // The tap opens the sheet, which loads the packet afresh as request 2.
    QVERIFY(s.screen.click(QStringLiteral("walletArea")));
    s.screen.settle();
    QCOMPARE(s.haptics.calls, QStringList{QStringLiteral("light")});
    QCOMPARE(s.screen.backend.requestCount(detailPath), 2);
    QCOMPARE(s.text(QStringLiteral("redPacketTitle")), QStringLiteral("老王的红包"));
    QCOMPARE(s.text(QStringLiteral("redPacketGreeting")), QStringLiteral("<b>恭喜发财</b>"));
    QVERIFY(s.screen.find(QStringLiteral("redPacketOpen"))->isVisible());
    // Shares taken out of the total: 5 in all less 2 remaining is 3.
    QCOMPARE(s.screen.find(QStringLiteral("rowTaken"))->property("value").toString(), QStringLiteral("3/5个"));
    QCOMPARE(s.screen.find(QStringLiteral("rowKind"))->property("value").toString(), QStringLiteral("拼手气红包"));
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("sheetClose")));
    QVERIFY2(order.contains(QStringLiteral("redPacketOpen")), qPrintable(order.join(u',')));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u',')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("wallet_red_packet_sheet_open"));
    QVERIFY(s.screen.click(QStringLiteral("redPacketOpen")));
    s.screen.settle();
    // The GET route goes on serving an unclaimed packet, so this amount can only come from the
    // claim's reply.
    QCOMPARE(s.text(QStringLiteral("redPacketAmount")), QStringLiteral("¥1.23"));
    QVERIFY(!s.screen.find(QStringLiteral("redPacketOpen"))->isVisible());
    QCOMPARE(s.haptics.calls.last(), QStringLiteral("medium"));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("wallet_red_packet_sheet_claimed"));
    QVERIFY(s.screen.click(QStringLiteral("sheetClose")));
    s.screen.settle();
    QVERIFY(!s.screen.find(QStringLiteral("redPacketDetailSheet")));
    // Closing the sheet makes the card ask once more, as request 3.
    QCOMPARE(s.screen.backend.requestCount(detailPath), 3);
}

void TestWalletCardScreens::transferSheet()
{
    WalletScreen s;
    // 19 characters, so the sheet has to shorten it: the first 16 are kept and three dots follow.
    const QString id = QStringLiteral("0123456789abcdefXYZ");
    TransferInfo server = WalletCardFixture::transfer(id);
    server.remark = QStringLiteral("午饭");
    server.createdAt = *WalletTime::parse("2025-03-07T10:05:00Z");
    const QString detailPath = WalletCardFixture::transferPath(id);
    s.screen.backend.setRoute("GET", detailPath, WalletCardFixture::served(server));
    // This reply carries no data and the GET route still serves a pending transfer, so the
    // accepted state checked below has to follow from the success of the call itself.
    s.screen.backend.setRoute("POST", detailPath + QStringLiteral("/accept"), FakeReply::envelope(0, "ok"));
    QVERIFY(s.screen.loadQml(liveCardQml("LiveTransferBubble"),
                             {{QStringLiteral("row"), s.rowOf(MessageItemType::Transfer, server.toJson(), false)}}));
    s.screen.settle();
    QCOMPARE(s.text(QStringLiteral("walletState")), QStringLiteral("请收款"));
    QVERIFY(s.screen.click(QStringLiteral("walletArea")));
    s.screen.settle();
    QCOMPARE(s.text(QStringLiteral("transferParties")), QStringLiteral("来自老王的转账"));
    QCOMPARE(s.screen.find(QStringLiteral("rowId"))->property("value").toString(), QStringLiteral("0123456789abcdef..."));
    QCOMPARE(s.screen.find(QStringLiteral("rowTime"))->property("value").toString(), QStringLiteral("2025-03-07 10:05"));
    QCOMPARE(s.screen.find(QStringLiteral("rowRemark"))->property("value").toString(), QStringLiteral("午饭"));
    QVERIFY(s.screen.find(QStringLiteral("transferActions"))->isVisible());
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("sheetClose")));
    QVERIFY2(order.contains(QStringLiteral("transferReturn")) && order.contains(QStringLiteral("transferAccept")),
             qPrintable(order.join(u',')));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u',')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("wallet_transfer_sheet_pending"));
    QVERIFY(s.screen.click(QStringLiteral("transferAccept")));
    s.screen.settle();
    QVERIFY(!s.screen.find(QStringLiteral("transferActions"))->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("transferAcceptedBar"))->isVisible());
    QCOMPARE(s.screen.find(QStringLiteral("rowStatus"))->property("value").toString(), QStringLiteral("已收款"));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("wallet_transfer_sheet_accepted"));
    // The clock is not stepped in this test, so the total so far is left open and just the one
    // request added by closing is checked.
    const int before = s.screen.backend.requestCount(detailPath);
    // The red packet test closes its sheet with the button, this one with the keyboard; both ways
    // must make the card reload.
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();
    QVERIFY(!s.screen.find(QStringLiteral("transferDetailSheet")));
    QCOMPARE(s.screen.backend.requestCount(detailPath), before + 1);
}

// The Q_OBJECT class is defined in this source file, so its moc file has to be included after it
// for the meta-object to exist.
QTEST_MAIN(TestWalletCardScreens)
#include "tst_wallet_card_screens.moc"
