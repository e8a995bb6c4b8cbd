/*
 * Checks the view model behind the transfer sheet: the texts and colours it derives from a
 * transfer, and the requests sent by accept() and reject(). The table tests need no backend and
 * read the model, or its static helpers, directly. The request tests build a Sheet with the
 * fixture's container, register the replies first and then act. A success has to move the status
 * on in the model and take the buttons away, while a refusal leaves them unless the transfer is
 * fetched anew.
 */
#include <QtTest>

#include <memory>

#include "features/chat/widgets/message_bubble/transfer_detail_view_model.h"
#include "features/chat/widgets/wallet_card_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Adds the action to the transfer's own path, so "tf-a" and "accept" give transferPath("tf-a")
// followed by "/accept".
QString actionPath(const QString &id, const char *action)
{
    return WalletCardFixture::transferPath(id) + u'/' + QLatin1String(action);
}

// Declared after the fixture in each test, so its model goes before the container it was given.
struct Sheet
{
    Sheet(WalletCardFixture &f, const TransferInfo &info, bool isMine)
    {
        model->setInput(info, isMine);
        model->setContainer(*f.container);
    }
    // A pointer lets a test drop the model with reset() while a reply is still pending in the
    // fixture.
    std::unique_ptr<TransferDetailViewModel> model = std::make_unique<TransferDetailViewModel>();
};

} // namespace

class TestTransferDetailSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusTable_data();
    void statusTable();
    void partiesAndRows();
    void shortIds_data();
    void shortIds();
    void timesKeepTheirClock_data();
    void timesKeepTheirClock();
    void acceptance();
    void acceptSignsAsTheSessionWithoutAKeyring();
    void returning();
    void refusals_data();
    void refusals();
    void replyAfterTheSheetClosedChangesNothing();
};

void TestTransferDetailSheet::statusTable_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("isMine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("actions");
    QTest::addColumn<QRgb>("header");
    // The buttons need both a pending transfer and a viewer who is the receiver; the next row
    // changes only isMine and loses them.
    QTest::newRow("pending, receiver") << "pending" << false << "待收款" << 0xFFFFA940u << true << 0xFFFFA940u;
    QTest::newRow("pending, sender: no buttons") << "pending" << true << "待收款" << 0xFFFFA940u << false << 0xFFFFA940u;
    QTest::newRow("accepted") << "accepted" << false << "已收款" << 0xFF07C160u << false << 0xFF07C160u;
    // The status text and the header are coloured separately: only an accepted transfer turns the
    // header green, while returned and expired ones keep the orange.
    QTest::newRow("returned: red on orange") << "rejected" << false << "已退还" << 0xFFE53935u << false << 0xFFFFA940u;
    QTest::newRow("expired: grey") << "expired" << false << "已过期" << 0xFF9E9E9Eu << false << 0xFFFFA940u;
}

void TestTransferDetailSheet::statusTable()
{
    QFETCH(QString, status);
    QFETCH(bool, isMine);
    QFETCH(QString, text);
    QFETCH(QRgb, colour);
    QFETCH(bool, actions);
    QFETCH(QRgb, header);
    TransferDetailViewModel model;
    model.setInput(WalletCardFixture::transfer(QStringLiteral("tf"), transferStatusFromString(status.toStdString())), isMine);
    QCOMPARE(model.statusText(), text);
    QCOMPARE(model.statusColor().rgba(), colour);
    QCOMPARE(model.showsActions(), actions);
    QCOMPARE(model.headerTop().rgba(), header);
    // The bar with the amount belongs to the accepted state; for the other statuses the text has
    // to be empty.
    QCOMPARE(model.acceptedBarText(), status == u"accepted" ? QStringLiteral("已收款 ¥88.80") : QString());
}

void TestTransferDetailSheet::partiesAndRows()
{
    TransferDetailViewModel model;
    TransferInfo info = WalletCardFixture::transfer(QStringLiteral("tf"));
    model.setInput(info, true);
    QCOMPARE(model.partiesText(), QStringLiteral("转账给小李"));
    QCOMPARE(model.amountText(), QStringLiteral("¥88.80"));
    QCOMPARE(model.remarkText(), QString());
    // The same transfer seen from the other side: isMine decides whether the receiver or the
    // sender is named. Calling setInput() again must replace the earlier view completely.
    model.setInput(info, false);
    QCOMPARE(model.partiesText(), QStringLiteral("来自老王的转账"));
    // Without names both directions fall back to 好友.
    info.senderName.clear();
    info.receiverName.clear();
    // The remark has to come through character for character, with its markup neither stripped nor
    // escaped by the model.
    info.remark = QStringLiteral("<b>午饭</b>");
    model.setInput(info, false);
    QCOMPARE(model.partiesText(), QStringLiteral("来自好友的转账"));
    QCOMPARE(model.remarkText(), QStringLiteral("<b>午饭</b>"));
    model.setInput(info, true);
    QCOMPARE(model.partiesText(), QStringLiteral("转账给好友"));
}

void TestTransferDetailSheet::shortIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    // The limit is 16 characters: with 17, the first 16 are kept and "..." follows, while exactly
    // 16 stay untouched.
    QTest::newRow("17") << "0123456789abcdefg" << "0123456789abcdef...";
    QTest::newRow("16") << "0123456789abcdef" << "0123456789abcdef";
    QTest::newRow("short") << "tf-1" << "tf-1";
}

void TestTransferDetailSheet::shortIds()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    QCOMPARE(TransferDetailViewModel::shortenId(id), shown);
}

void TestTransferDetailSheet::timesKeepTheirClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTC, Shanghai") << QByteArray("Asia/Shanghai") << "2025-03-07T10:05:00Z";
    QTest::newRow("local, Shanghai") << QByteArray("Asia/Shanghai") << "2025-03-07T10:05:00";
    QTest::newRow("UTC, New York") << QByteArray("America/New_York") << "2025-03-07T10:05:00Z";
    QTest::newRow("local, New York") << QByteArray("America/New_York") << "2025-03-07T10:05:00";
}

void TestTransferDetailSheet::timesKeepTheirClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it has read, so changing TZ takes effect for it only after
    // tzset().
    tzset();
    const std::optional<WalletTime> time = WalletTime::parse(text.toStdString());
    QVERIFY(time);
    // The clock is shown as written, whatever the zone. Converting 10:05Z would give 18:05 in
    // Shanghai and 05:05 in New York, and the rows rule out both.
    QCOMPARE(TransferDetailViewModel::formatTime(*time), QStringLiteral("2025-03-07 10:05"));
    qputenv("TZ", before);
    tzset();
}

void TestTransferDetailSheet::acceptance()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-a");
    // The delay leaves time for further taps while the first acceptance is under way.
    f.backend.setRoute("POST", actionPath(id, "accept"), FakeReply::envelope(0, "ok").after(1s));
    Sheet sheet(f, WalletCardFixture::transfer(id), false);
    sheet.model->accept();
    QVERIFY(sheet.model->busy());
    sheet.model->accept();
    // While busy, the model drops the opposite action as well as the repeated one, so a transfer
    // cannot be accepted and returned at once.
    sheet.model->reject();
    f.clock.advance(1s);
    QVERIFY(f.backend.waitIdle());
    QTRY_VERIFY(!sheet.model->busy());
    QCOMPARE(f.backend.requestCount(actionPath(id, "accept")), 1);
    QVERIFY(f.backend.expectNoRequest(actionPath(id, "reject")));
    QCOMPARE(sheet.model->statusText(), QStringLiteral("已收款"));
    QCOMPARE(sheet.model->headerTop().rgba(), 0xFF07C160u);
    // The model takes on the accepted state from a plain "ok" that carries no transfer.
    QCOMPARE(sheet.model->acceptedBarText(), QStringLiteral("已收款 ¥88.80"));
    QVERIFY(!sheet.model->showsActions());
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("medium")});
}

void TestTransferDetailSheet::acceptSignsAsTheSessionWithoutAKeyring()
{
    WalletCardFixture f;
    f.signInWithoutKeyring(QStringLiteral("tok"), "unused");
    const QString id = QStringLiteral("tf-k");
    // The route answers to the token the session already has, so one request is enough and, unlike
    // after an outdated token, no refresh may follow.
    f.backend.setRoute("POST", actionPath(id, "accept"), WalletCardFixture::signedWith("tok", FakeReply::envelope(0, "ok")));
    Sheet sheet(f, WalletCardFixture::transfer(id), false);
    sheet.model->accept();
    QTRY_VERIFY(!sheet.model->busy());
    QCOMPARE(sheet.model->statusText(), QStringLiteral("已收款"));
    QCOMPARE(f.backend.requestCount(actionPath(id, "accept")), 1);
    QVERIFY(f.backend.expectNoRequest(WalletCardFixture::api(QStringLiteral("/auth/refresh"))));
}

void TestTransferDetailSheet::returning()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-r");
    f.backend.setRoute("POST", actionPath(id, "reject"), FakeReply::envelope(0, "ok"));
    Sheet sheet(f, WalletCardFixture::transfer(id), false);
    sheet.model->reject();
    QTRY_VERIFY(!sheet.model->busy());
    QCOMPARE(sheet.model->statusText(), QStringLiteral("已退还"));
    QCOMPARE(sheet.model->statusColor().rgba(), 0xFFE53935u);
    // Returned shows a red status under a header that stays orange.
    QCOMPARE(sheet.model->headerTop().rgba(), 0xFFFFA940u);
    QVERIFY(!sheet.model->showsActions());
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("medium")});
    // The transfer is no longer pending, so this second call sends nothing and the count below
    // stays at 1.
    sheet.model->reject();
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(actionPath(id, "reject")), 1);
}

void TestTransferDetailSheet::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refetch");
    // Only a refused acceptance with this text leads to a refetch; the last row has the same text
    // for a return and must not fetch.
    QTest::newRow("acceptance, already done") << "accept" << "该转账已被处理" << true;
    QTest::newRow("acceptance, other") << "accept" << "余额不足" << false;
    QTest::newRow("return, already done") << "reject" << "该转账已被处理" << false;
}

void TestTransferDetailSheet::refusals()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(bool, refetch);
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-x");
    const QByteArray name = action.toLatin1();
    // All rows share one code, so the model can tell them apart only by the message and the
    // action.
    f.backend.setRoute("POST", actionPath(id, name.constData()), FakeReply::envelope(40020, message.toStdString()));
    // The server's copy is expired while the card's is pending, so the status shown afterwards
    // reveals whether a refetch took place.
    f.backend.setRoute("GET", WalletCardFixture::transferPath(id),
                       WalletCardFixture::served(WalletCardFixture::transfer(id, TransferStatus::Expired)));
    Sheet sheet(f, WalletCardFixture::transfer(id), false);
    if (action == u"accept")
        sheet.model->accept();
    else
        sheet.model->reject();
    QTRY_VERIFY(!sheet.model->busy());
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(sheet.model->error(), message);
    QCOMPARE(f.backend.requestCount(WalletCardFixture::transferPath(id)), refetch ? 1 : 0);
    QCOMPARE(sheet.model->statusText(), refetch ? QStringLiteral("已过期") : QStringLiteral("待收款"));
    // Without a refetch the transfer stays pending and the receiver can try again; the expired
    // copy takes the buttons away.
    QCOMPARE(sheet.model->showsActions(), !refetch);
}

void TestTransferDetailSheet::replyAfterTheSheetClosedChangesNothing()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-c");
    f.backend.setRoute("POST", actionPath(id, "accept"), FakeReply::envelope(0, "ok").after(1s));
    Sheet sheet(f, WalletCardFixture::transfer(id), false);
    sheet.model->accept();
    // Makes sure that the request is on its way before the model is destroyed, so the reply really
    // comes too late.
    QVERIFY(f.backend.waitForRequests(actionPath(id, "accept")));
    sheet.model.reset();
    f.clock.advance(1s);
    QVERIFY(f.backend.waitIdle());
    // An accepted transfer gives a "medium" haptic, so an empty list shows that the late success
    // was ignored.
    QVERIFY(f.haptics.calls.isEmpty());
}

QTEST_MAIN(TestTransferDetailSheet)
#include "tst_transfer_detail_sheet.moc"
