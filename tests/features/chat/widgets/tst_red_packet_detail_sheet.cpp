/*
 * Checks the view model behind the red packet sheet against a fake backend. The table tests feed
 * one packet through setInput() and compare the texts derived from it, with no request involved.
 * The others build a Sheet, which also hands the model the fixture's container, register replies
 * on the backend first and then drive firstFrameShown() for the detail fetch or claim() for the
 * POST. A reply delayed with after() is released by advancing the fixture's clock, which lets a
 * test act while a claim is still under way.
 */
#include <QtTest>

#include <memory>

#include "features/chat/widgets/message_bubble/red_packet_detail_view_model.h"
#include "features/chat/widgets/wallet_card_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Used both to register the route and to count its requests, so the two always mean the same path:
// "rp-1" gives redPacketPath("rp-1") followed by "/claim".
QString claimPath(const QString &id)
{
    return WalletCardFixture::redPacketPath(id) + QStringLiteral("/claim");
}

// A model with its input and container set, ready to send requests. Each test declares the fixture
// first, so the model is destroyed before the container it was given.
struct Sheet
{
    explicit Sheet(WalletCardFixture &f, const RedPacketInfo &info, bool isMine = false, const QString &avatar = {},
                   bool isGroup = false)
    {
        model->setInput(info, isMine, avatar, isGroup);
        model->setContainer(*f.container);
    }
    // Held by pointer so that a test can destroy the model alone with reset() while the fixture
    // and a pending reply live on. The initializer runs before the constructor body, so setInput()
    // already has a model to work on.
    std::unique_ptr<RedPacketDetailViewModel> model = std::make_unique<RedPacketDetailViewModel>();
};

} // namespace

// QtTest runs these slots in order, and a slot with a matching _data slot once per row. Each test
// makes its own fixture, so no routes, clock or haptic records carry over.
class TestRedPacketDetailSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titles_data();
    void titles();
    void avatars_data();
    void avatars();
    void detailRows_data();
    void detailRows();
    void mainBlock_data();
    void mainBlock();
    void detailFromTheServerReplacesTheCardsView();
    void claimShowsTheShareOncePerTap();
    void claimSignsAsTheSessionWithoutAKeyring();
    void usedUpRefusalRefetches();
    void failedClaimShowsTheClientsText_data();
    void failedClaimShowsTheClientsText();
    void replyAfterTheSheetClosedChangesNothing();
};

void TestRedPacketDetailSheet::titles_data()
{
    QTest::addColumn<bool>("isMine");
    QTest::addColumn<bool>("isGroup");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("title");
    // The sender is named in the own rows too, yet the name must not appear there: isMine picks
    // the wording, and isGroup only turns 红包 into 群红包.
    QTest::newRow("own, group") << true << true << "老王" << "我发出的群红包";
    QTest::newRow("own, one-to-one") << true << false << "老王" << "我发出的红包";
    QTest::newRow("another's") << false << true << "老王" << "老王的红包";
    QTest::newRow("another's without a name") << false << false << "" << "好友的红包";
}

void TestRedPacketDetailSheet::titles()
{
    QFETCH(bool, isMine);
    QFETCH(bool, isGroup);
    QFETCH(QString, sender);
    QFETCH(QString, title);
    WalletCardFixture f;
    RedPacketInfo info = WalletCardFixture::packet(QStringLiteral("rp"));
    // packet() brings a sender name of its own, so the row's value has to replace it even when it
    // is empty; otherwise the fallback row would never see a missing name.
    info.senderName = sender;
    RedPacketDetailViewModel model;
    model.setInput(info, isMine, QString(), isGroup);
    QCOMPARE(model.title(), title);
}

void TestRedPacketDetailSheet::avatars_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("senderAvatar"); // empty: absent
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    // With both pictures present, the avatar passed to setInput() wins over the packet's
    // senderAvatar.
    QTest::newRow("the message's") << "https://cdn.example/a.png" << "https://cdn.example/b.png" << "老王"
                                   << "https://cdn.example/a.png" << "老王";
    QTest::newRow("empty, the packet's") << "" << "https://cdn.example/b.png" << "老王" << "https://cdn.example/b.png" << "老王";
    QTest::newRow("neither: the name's letter") << "" << "" << "老王" << "" << "老王";
    QTest::newRow("neither and no name") << "" << "" << "" << "" << "我";
}

void TestRedPacketDetailSheet::avatars()
{
    QFETCH(QString, avatar);
    QFETCH(QString, senderAvatar);
    QFETCH(QString, sender);
    QFETCH(QString, url);
    QFETCH(QString, name);
    WalletCardFixture f;
    RedPacketInfo info = WalletCardFixture::packet(QStringLiteral("rp"));
    info.senderName = sender;
    // An empty column leaves the field as packet() made it. Assigning the empty string would test
    // a present but blank value instead of an absent one.
    if (!senderAvatar.isEmpty())
        info.senderAvatar = senderAvatar;
    RedPacketDetailViewModel model;
    model.setInput(info, false, avatar, false);
    QCOMPARE(model.avatarUrl(), url);
    QCOMPARE(model.avatarName(), name);
}

void TestRedPacketDetailSheet::detailRows_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("lucky");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("kind");
    // A packet with a single share shows neither the taken count nor the kind, whatever remains of
    // it and even when it is a lucky one.
    QTest::newRow("one share") << 1 << 0 << false << "" << "";
    QTest::newRow("lucky, one share") << 1 << 1 << true << "" << "";
    // Taken is the total less what remains: 5 - 2 = 3, hence 3/5个. The kind stays blank because
    // only a lucky packet names it.
    QTest::newRow("five, two left") << 5 << 2 << false << "3/5个" << "";
    QTest::newRow("lucky, five") << 5 << 0 << true << "5/5个" << "拼手气红包";
}

void TestRedPacketDetailSheet::detailRows()
{
    QFETCH(int, total);
    QFETCH(int, remaining);
    QFETCH(bool, lucky);
    QFETCH(QString, taken);
    QFETCH(QString, kind);
    WalletCardFixture f;
    RedPacketInfo info = WalletCardFixture::packet(QStringLiteral("rp"));
    info.totalCount = total;
    info.remainingCount = remaining;
    info.type = lucky ? RedPacketType::Lucky : RedPacketType::Normal;
    // Money counts in hundredths here, so 66666 has to read ¥666.66.
    info.totalAmount = Money::fromHundredths(66666);
    RedPacketDetailViewModel model;
    model.setInput(info, false, QString(), true);
    QCOMPARE(model.amountText(), QStringLiteral("¥666.66"));
    // Unlike the taken count, the total is shown for a single share as well, as 1个.
    QCOMPARE(model.countText(), QString::number(total) + QStringLiteral("个"));
    QCOMPARE(model.takenText(), taken);
    QCOMPARE(model.kindText(), kind);
}

void TestRedPacketDetailSheet::mainBlock_data()
{
    QTest::addColumn<bool>("isMine");
    QTest::addColumn<bool>("isGroup");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("another's, open") << false << false << "active" << "open" << "" << "開";
    QTest::newRow("another's, used up") << false << true << "finished" << "finished" << "" << "红包已被领完";
    QTest::newRow("another's, expired") << false << false << "expired" << "expired" << "" << "红包已过期";
    // In a group the sender gets the open button too, so isMine changes this block only together
    // with a one-to-one chat.
    QTest::newRow("own in a group, open") << true << true << "active" << "open" << "" << "開";
    // For an own one-to-one packet the status no longer matters: active and expired both give
    // "sent" with the packet's amount.
    QTest::newRow("own, one-to-one") << true << false << "active" << "sent" << "¥10.00" << "已发出";
    QTest::newRow("own, one-to-one, expired") << true << false << "expired" << "sent" << "¥10.00" << "已发出";
}

void TestRedPacketDetailSheet::mainBlock()
{
    QFETCH(bool, isMine);
    QFETCH(bool, isGroup);
    QFETCH(QString, status);
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    WalletCardFixture f;
    RedPacketDetailViewModel model;
    // The status travels as text through redPacketStatusFromString(), so a wrong mapping there
    // fails these rows as well.
    model.setInput(WalletCardFixture::packet(QStringLiteral("rp"), redPacketStatusFromString(status.toStdString())),
                   isMine, QString(), isGroup);
    QCOMPARE(model.mainKind(), kind);
    QCOMPARE(model.mainAmount(), amount);
    QCOMPARE(model.mainText(), text);
}

void TestRedPacketDetailSheet::detailFromTheServerReplacesTheCardsView()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-d");
    // The server's copy differs from the card's in claim, remaining count and sender name, so each
    // comparison below tells which of the two a value came from.
    RedPacketInfo server = WalletCardFixture::packet(id);
    server.isClaimed = true;
    server.claimedAmount = Money::fromHundredths(321);
    server.remainingCount = 1;
    server.senderName = QStringLiteral("服务器说的名字");
    f.backend.setRoute("GET", WalletCardFixture::redPacketPath(id), WalletCardFixture::served(server));
    Sheet sheet(f, WalletCardFixture::packet(id));
    // Building the sheet fetches nothing yet, so the card's own view still stands;
    // firstFrameShown() starts the request.
    QCOMPARE(sheet.model->mainKind(), QStringLiteral("open"));
    sheet.model->firstFrameShown();
    QVERIFY(f.backend.waitIdle());
    // An idle backend has replied, but the model may not have handled the reply yet, so this check
    // polls. Once it holds, the whole detail is in and the rest can be compared directly.
    QTRY_COMPARE(sheet.model->mainKind(), QStringLiteral("claimed"));
    QCOMPARE(sheet.model->mainAmount(), QStringLiteral("¥3.21"));
    // One share of the five remains, so 5 - 1 = 4 are taken.
    QCOMPARE(sheet.model->takenText(), QStringLiteral("4/5个"));
    // The sender and greeting stay the card's.
    QCOMPARE(sheet.model->title(), QStringLiteral("老王的红包"));
}

void TestRedPacketDetailSheet::claimShowsTheShareOncePerTap()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-1");
    // The delay keeps the claim in flight for the second tap. The amount comes as the number 1.5,
    // in whole units rather than hundredths, and has to read ¥1.50.
    f.backend.setRoute("POST", claimPath(id), FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"amount":1.5}})").after(2s));
    Sheet sheet(f, WalletCardFixture::packet(id));
    sheet.model->claim();
    QVERIFY(sheet.model->busy());
    // Once the POST has reached the backend, the next tap is certain to meet a claim that is under
    // way, and the clock may move.
    QVERIFY(f.backend.waitForRequests(claimPath(id)));
    sheet.model->claim();
    f.clock.advance(2s);
    QVERIFY(f.backend.waitIdle());
    QTRY_VERIFY(!sheet.model->busy());
    // Two taps, one request: claim() drops a call made while busy instead of queueing it.
    QCOMPARE(f.backend.requestCount(claimPath(id)), 1);
    QCOMPARE(sheet.model->mainKind(), QStringLiteral("claimed"));
    QCOMPARE(sheet.model->mainAmount(), QStringLiteral("¥1.50"));
    QCOMPARE(sheet.model->mainText(), QStringLiteral("已存入余额"));
    // The haptic goes with the successful claim, so the dropped tap must not add a second
    // "medium".
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("medium")});
    // Claimed: a further tap sends nothing.
    f.backend.clearRequests();
    sheet.model->claim();
    // The earlier claim used this same path, so this check depends on the recorded requests having
    // been cleared.
    QVERIFY(f.backend.expectNoRequest(claimPath(id)));
}

void TestRedPacketDetailSheet::claimSignsAsTheSessionWithoutAKeyring()
{
    WalletCardFixture f;
    // The session starts with the token "old", while the route below answers properly only to
    // "new", so the claim can succeed only after a refresh.
    const std::shared_ptr<ApiClient> session = f.signInWithoutKeyring(QStringLiteral("old"), "new");
    const QString id = QStringLiteral("rp-k");
    f.backend.setRoute("POST", claimPath(id),
                       WalletCardFixture::signedWith("new", FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"amount":1.5}})")));
    Sheet sheet(f, WalletCardFixture::packet(id));
    sheet.model->claim();
    QTRY_VERIFY(!sheet.model->busy());
    QCOMPARE(sheet.model->error(), QString());
    QCOMPARE(sheet.model->mainKind(), QStringLiteral("claimed"));
    const QList<RecordedRequest> claims = f.backend.requestsTo(claimPath(id));
    // One tap makes two requests: the first is signed with the old token and gets no claim, the
    // repeat carries the refreshed one. The user sees neither an error nor a second step.
    QCOMPARE(claims.size(), 2);
    QCOMPARE(claims[0].header("Authorization"), QByteArray("Bearer old"));
    QCOMPARE(claims[1].header("Authorization"), QByteArray("Bearer new"));
    // The refreshed token has to end up in the session's own client, not just in the repeated
    // request.
    QCOMPARE(session->token(), QStringLiteral("new"));
}

void TestRedPacketDetailSheet::usedUpRefusalRefetches()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-2");
    f.backend.setRoute("POST", claimPath(id), FakeReply::envelope(40010, "红包已被领完"));
    // The replies are used in order: the first answers firstFrameShown() with a packet still open,
    // the second answers the fetch that follows the refusal.
    f.backend.setRoute("GET", WalletCardFixture::redPacketPath(id),
                       QList<FakeReply>{WalletCardFixture::served(WalletCardFixture::packet(id)),
                                        WalletCardFixture::served(WalletCardFixture::packet(id, RedPacketStatus::Finished))});
    Sheet sheet(f, WalletCardFixture::packet(id));
    sheet.model->firstFrameShown();
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(sheet.model->mainKind(), QStringLiteral("open"));
    sheet.model->claim();
    // The error and the new state arrive separately, the state only after a second round trip, so
    // each is polled. The refetch must not wipe the error.
    QTRY_COMPARE(sheet.model->error(), QStringLiteral("红包已被领完"));
    QTRY_COMPARE(sheet.model->mainKind(), QStringLiteral("finished"));
    QCOMPARE(sheet.model->mainText(), QStringLiteral("红包已被领完"));
    // A refused claim gives no haptic.
    QVERIFY(f.haptics.calls.isEmpty());
}

void TestRedPacketDetailSheet::failedClaimShowsTheClientsText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("refetch");
    QTest::newRow("HTTP 500") << "rp-3" << FakeReply::jsonText("oops", 500) << false;
    QTest::newRow("dropped") << "rp-3" << FakeReply::dropped() << false;
    QTest::newRow("a refusal of another kind") << "rp-3" << FakeReply::envelope(40011, "余额异常") << false;
    // Of these refusals only this one says that the card is out of date, so it alone leads to a
    // fetch of the packet.
    QTest::newRow("already taken") << "rp-3" << FakeReply::envelope(40012, "您已领取过该红包") << true;
    // The route would answer with success, so an error in this row can come only from the model
    // declining to send a claim without an id.
    QTest::newRow("an empty id") << "" << FakeReply::envelope(0, "ok") << false;
}

void TestRedPacketDetailSheet::failedClaimShowsTheClientsText()
{
    QFETCH(QString, id);
    QFETCH(FakeReply, reply);
    QFETCH(bool, refetch);
    WalletCardFixture f;
    f.backend.setRoute("POST", claimPath(id), reply);
    // Where a refetch happens it fails too, so the block has to stay "open" and the claim's own
    // error has to survive.
    f.backend.setRoute("GET", WalletCardFixture::redPacketPath(id), FakeReply::envelope(1, "no"));
    Sheet sheet(f, WalletCardFixture::packet(id));
    sheet.model->claim();
    QTRY_VERIFY(!sheet.model->busy());
    // The refetch may still be running when busy has gone false, so the requests are counted only
    // after the backend is idle.
    QVERIFY(f.backend.waitIdle());
    QVERIFY(!sheet.model->error().isEmpty());
    // Having some text is not enough: this generic sentence would hide the more exact reason that
    // the client gave.
    QVERIFY(sheet.model->error() != QStringLiteral("领取失败，请重试"));
    QCOMPARE(sheet.model->mainKind(), QStringLiteral("open"));
    QCOMPARE(f.backend.requestCount(WalletCardFixture::redPacketPath(id)), refetch ? 1 : 0);
    if (id.isEmpty())
        QVERIFY(f.backend.requests().isEmpty());
}

void TestRedPacketDetailSheet::replyAfterTheSheetClosedChangesNothing()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-4");
    f.backend.setRoute("POST", claimPath(id), FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"amount":2}})").after(1s));
    Sheet sheet(f, WalletCardFixture::packet(id));
    sheet.model->claim();
    // The request must have arrived before the model goes, or there would be no late reply to
    // test.
    QVERIFY(f.backend.waitForRequests(claimPath(id)));
    sheet.model.reset();
    f.clock.advance(1s);
    QVERIFY(f.backend.waitIdle());
    // With the model gone, the haptic is what can still be observed: a reply handled late would
    // have left a "medium" here.
    QVERIFY(f.haptics.calls.isEmpty());
}

// The class has Q_OBJECT inside a .cpp file, so moc's output is included after it; without that
// its meta-object would be missing.
QTEST_MAIN(TestRedPacketDetailSheet)
#include "tst_red_packet_detail_sheet.moc"
