/*
 * Drives the transfer page from amount entry through the password dialog to the reply, and checks
 * the texts, the request bodies and the value handed back when the page closes. Most tests set the
 * backend's routes, open the page for the receiver "u-bob", enter an amount in the sheet and then
 * press the transfer button. A successful reply closes the page with the server's transfer, while
 * a refusal leaves it open with its entries. Routes for the wallet and the send request must be
 * set before the step that triggers them.
 */
#include <QtTest>

#include "features/chat/pages/chat_detail_page/chat_wallet_sends.h"
#include "features/wallet/pages/payment_page_fixture.h"
#include "features/wallet/pages/transfer_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const char *kSend = "/wallet/transfer/send";
// The amount of 12.5 and the id "tr-1" are checked again in the test of the value handed back;
// change them together.
const char *kCreated = R"({"code":0,"data":{"id":"tr-1","sender_id":"u-alice","receiver_id":"u-bob","amount":12.5,)"
                       R"("remark":"","status":"pending","created_at":"2026-03-01T08:00:00Z"}})";

struct TransferFixture : PaymentPageFixture
{
    bool open(const QString &name = QStringLiteral("Bob"), const QVariant &avatar = {})
    {
        // The receiver's id is fixed, so the expected request bodies can name "u-bob". Without an
        // avatar the header falls back to a letter.
        return PaymentPageFixture::open("TransferPage",
                                        {{QStringLiteral("receiverId"), QStringLiteral("u-bob")},
                                         {QStringLiteral("name"), name},
                                         {QStringLiteral("avatar"), avatar}},
                                        "transferViewModel");
    }
    // Without digits this stops at the open password dialog; with digits it also types them, and a
    // complete password submits the transfer.
    bool transfer(const QString &digits = {}) { return pay("transferButton", digits); }
    bool buttonEnabled() const { return screen.find(QStringLiteral("transferButton"))->isEnabled(); }
};

} // namespace

class TestTransferPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerFollowsTheWallet();
    void amountComesFromTheSheet();
    void localChecksComeFirst_data();
    void localChecksComeFirst();
    void oneTransferPerIntent();
    void cancelledPasswordSendsNothing();
    void refusalsShowTheirReason_data();
    void refusalsShowTheirReason();
    void successPopsTheServersTransfer_data();
    void successPopsTheServersTransfer();
    void remarkHoldsFiftyCharacters();
    void leavingDuringTheRequestShowsNothing();
    void transferLeavesNoDigitsBehind();
};

void TestTransferPage::headerFollowsTheWallet()
{
    TransferFixture f;
    // Holding the wallet request keeps the page in the state before any wallet has arrived, where
    // the pill reads zero.
    f.screen.backend.setRoute("GET", f.api("/wallet"), FakeReply::hung());
    QVERIFY(f.open(QStringLiteral("bob")));
    QCOMPARE(f.shown("balancePill"), QStringLiteral("余额 ¥0.00")); // no wallet yet
    QCOMPARE(f.shown("headerName"), QStringLiteral("bob"));
    QCOMPARE(f.screen.find(QStringLiteral("headerAvatar"))->property("shown").toString(), QStringLiteral("letter"));
    // The answer is set before the release so that the held request receives this balance.
    f.answerWallet("1234.5");
    f.screen.backend.releaseHung();
    f.settleReloads();
    QCOMPARE(f.shown("balancePill"), QStringLiteral("余额 ¥1234.50"));
    QCOMPARE(f.shown("amountText"), QStringLiteral("0.00"));
    QVERIFY(!f.buttonEnabled());
    QCOMPARE(f.shown("payButtonLabel"), QStringLiteral("转账"));
    f.screen.grabBothThemes(QStringLiteral("transfer_empty"));
    // Any later wallet load moves the pill.
    f.answerWallet("7");
    f.loadWallet();
    QCOMPARE(f.shown("balancePill"), QStringLiteral("余额 ¥7.00"));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("amountRow")));
    QVERIFY(order.indexOf(QStringLiteral("remarkField")) > order.indexOf(QStringLiteral("amountRow")));
}

void TestTransferPage::amountComesFromTheSheet()
{
    TransferFixture f;
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("amountRow")));
    f.screen.settle();
    QCOMPARE(f.shown("amountEntryText"), QStringLiteral("0.00"));
    f.screen.key(Qt::Key_5); // amounts come from the sheet's keys only
    QCOMPARE(f.shown("amountEntryText"), QStringLiteral("0.00"));
    QVERIFY(f.press("amountKeypad", QStringLiteral("123456789.999")));
    // Thirteen keys were pressed. The ninth whole digit and the third decimal are refused, so
    // "123456789.999" ends as "12345678.99".
    QCOMPARE(f.shown("amountEntryText"), QStringLiteral("12345678.99"));
    f.screen.grabBothThemes(QStringLiteral("transfer_amount_sheet"));
    // Cancelled, the page keeps what it had.
    QVERIFY(f.screen.click(QStringLiteral("amountCancelButton")));
    f.screen.settle();
    QCOMPARE(f.shown("amountText"), QStringLiteral("0.00"));
    QVERIFY(f.enterAmount(QStringLiteral("05")));
    // The page keeps the text as typed, leading zero included, while the button formats its value:
    // "05" becomes "¥5.00".
    QCOMPARE(f.shown("amountText"), QStringLiteral("05"));
    QCOMPARE(f.shown("payButtonLabel"), QStringLiteral("转账 ¥5.00"));
    QVERIFY(f.buttonEnabled());
    // Esc and a click beside the sheet discard the entry too.
    QVERIFY(f.screen.click(QStringLiteral("amountRow")));
    f.screen.settle();
    // The sheet opens with the page's current amount, so an edit continues from it and does not
    // start at zero.
    QCOMPARE(f.shown("amountEntryText"), QStringLiteral("05"));
    // "d" presses the delete key: two of them clear "05", and 9 is then a fresh entry that Esc
    // must throw away.
    QVERIFY(f.press("amountKeypad", QStringLiteral("dd9")));
    f.screen.key(Qt::Key_Escape);
    f.screen.settle();
    QCOMPARE(f.shown("amountText"), QStringLiteral("05"));
    QVERIFY(f.screen.click(QStringLiteral("amountRow")));
    f.screen.settle();
    QVERIFY(f.press("amountKeypad", QStringLiteral("7")));
    // The point lies in the window's corner, outside the sheet.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.settle();
    QCOMPARE(f.shown("amountText"), QStringLiteral("05"));
    // "0." is accepted and leaves the button off.
    QVERIFY(f.enterAmount(QStringLiteral("dd.")));
    // Both digits of "05" are deleted first; a decimal point on an empty entry then brings its own
    // zero.
    QCOMPARE(f.shown("amountText"), QStringLiteral("0."));
    QVERIFY(!f.buttonEnabled());
    // A light tap for every key and for each "确定".
    QCOMPARE(f.haptics.calls.count(QStringLiteral("light")), 13 + (2 + 1) + 3 + 1 + (3 + 1));
}

// An empty `bar` means the check passes and the password dialog opens. The rows rest on the
// fixture's own wallet, which holds 10: 10.01 is refused, and exactly 10 is allowed.
void TestTransferPage::localChecksComeFirst_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("bar");

    QTest::newRow("nothing") << "" << "请输入有效金额";
    QTest::newRow("zero") << "0." << "请输入有效金额";
    QTest::newRow("a hundredth over") << "10.01" << "余额不足";
    QTest::newRow("the whole balance") << "10" << "";
}

void TestTransferPage::localChecksComeFirst()
{
    QFETCH(QString, amount);
    QFETCH(QString, bar);
    TransferFixture f;
    QVERIFY(f.open());
    // The sheet is not opened at all for the empty row, so the page still has the amount it
    // started with.
    if (!amount.isEmpty())
        QVERIFY(f.enterAmount(amount));
    // The button is off for nothing; its action still refuses when reached another way.
    qobject_cast<TransferViewModel *>(f.model)->_transfer();
    f.screen.settle();
    QCOMPARE(f.shownBars, bar.isEmpty() ? QStringList() : QStringList{bar});
    // The bar and the dialog exclude each other: a failed check must not ask for a password.
    QCOMPARE(f.payDialogOpen(), bar.isEmpty());
    QCOMPARE(f.barRadii, bar.isEmpty() ? QList<double>() : QList<double>{10});
}

// Tries to start a second transfer at each stage: by a double click, while the dialog is open, and
// while the request is under way. One request must be all that reaches the server.
void TestTransferPage::oneTransferPerIntent()
{
    TransferFixture f;
    f.answerWallet("100");
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.enterAmount(QStringLiteral("12.5")));
    QPointF centre = f.screen.find(QStringLiteral("transferButton"))->mapToScene(QPointF(20, 20));
    // Two clicks arrive in a row, before the page has been given time to settle. The second must
    // not open another dialog.
    QTest::mouseDClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    f.screen.settle();
    QVERIFY(f.payDialogOpen());
    QVERIFY(!f.buttonEnabled());
    QVERIFY(f.press("payKeypad", QStringLiteral("135790")));
    QVERIFY(f.screen.backend.waitForRequests(f.api(kSend)));
    f.screen.settle();
    QVERIFY(f.visible("payButtonSpinner"));
    QVERIFY(!f.buttonEnabled());
    f.screen.grabBothThemes(QStringLiteral("transfer_submitting"));
    // Calling the action directly goes round the disabled button, so this checks the guard in the
    // action itself.
    qobject_cast<TransferViewModel *>(f.model)->_transfer();
    f.screen.settle();
    QVERIFY(!f.payDialogOpen());
    // The held request is answered with this reply on release; it is not sent again, and the count
    // below stays at 1.
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::jsonText(kCreated));
    f.screen.backend.releaseHung();
    f.settleReloads();
    QVERIFY(f.closed());
    QCOMPARE(f.screen.backend.requestCount(f.api(kSend)), 1);
}

void TestTransferPage::cancelledPasswordSendsNothing()
{
    TransferFixture f;
    QVERIFY(f.open());
    QVERIFY(f.enterAmount(QStringLiteral("3")));
    QVERIFY(f.transfer());
    QVERIFY(f.payDialogOpen());
    QCOMPARE(f.screen.findObject(QStringLiteral("payTitle"))->property("text").toString(), QStringLiteral("确认转账"));
    QCOMPARE(f.screen.findObject(QStringLiteral("paySubtitle"))->property("text").toString(), QStringLiteral("转账给 Bob"));
    QCOMPARE(f.screen.findObject(QStringLiteral("payAmount"))->property("text").toString(), QStringLiteral("¥3.00"));
    // Three digits leave the password incomplete, so closing the dialog here must drop them
    // without a submission.
    QVERIFY(f.press("payKeypad", QStringLiteral("123")));
    QVERIFY(f.screen.click(QStringLiteral("payCloseButton")));
    f.screen.settle();
    QVERIFY(!f.payDialogOpen());
    QVERIFY(f.buttonEnabled());
    QVERIFY(f.shownBars.isEmpty());
    QVERIFY(!f.closed());
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kSend)));
}

void TestTransferPage::refusalsShowTheirReason_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("bar");

    QTest::newRow("server's message") << "" << FakeReply::envelope(40010, "对方账户异常") << "对方账户异常";
    QTest::newRow("refused without a message") << "" << FakeReply::envelope(40011, "") << "转账失败";
    // The success reply is a trap for this row and the next: were a request sent, the page would
    // close and the test would fail.
    QTest::newRow("another operation runs") << "busy" << FakeReply::jsonText(kCreated) << "操作进行中，请稍候";
    QTest::newRow("locked wallet") << "locked" << FakeReply::jsonText(kCreated) << "钱包已锁定";
    // A success code without a transfer in it counts as a failure, since there is nothing to hand
    // back to the conversation.
    QTest::newRow("no descriptor") << "" << FakeReply::envelope(0, "ok") << "";
    // The request count expected below is 1 for this row too: a transfer is not repeated after a
    // lost connection, as the first one may have gone through.
    QTest::newRow("dropped") << "" << FakeReply::dropped() << "";
}

// After a refusal the page stays with everything the user entered and asks for the password
// again on the next try.
void TestTransferPage::refusalsShowTheirReason()
{
    QFETCH(QString, situation);
    QFETCH(FakeReply, reply);
    QFETCH(QString, bar);
    TransferFixture f;
    f.answerWallet("10", situation == QLatin1String("locked"));
    f.screen.backend.setRoute("POST", f.api(kSend), reply);
    // The withdrawal is left hanging so that the wallet is still busy when the transfer is tried.
    f.screen.backend.setRoute("POST", f.api("/wallet/withdraw"), FakeReply::hung());
    QVERIFY(f.open());
    // The task is started but not waited for. It has to be running before the password is entered,
    // or the transfer would be accepted.
    if (situation == QLatin1String("busy"))
        started(f.screen.container.read(walletProvider)->createWithdrawRequest(QStringLiteral("{}"), 1, QStringLiteral("000000"),
                                                                                Money::fromHundredths(100)));
    QVERIFY(f.enterAmount(QStringLiteral("2")));
    QVERIFY(f.screen.type(QStringLiteral("remarkField"), QStringLiteral("房租")));
    QVERIFY(f.transfer(QStringLiteral("135790")));
    // Read after the attempt, because the wallet's state holds the error of the operation that has
    // just failed.
    const std::optional<QString> error = f.screen.container.read(walletProvider)->state().error;
    // Without a fixed text here, the page shows the wallet's own account of the failure.
    const QString expected = bar.isEmpty() ? error.value_or(QStringLiteral("转账失败")) : bar;
    QVERIFY(!expected.isEmpty());
    QCOMPARE(f.shownBars, QStringList{expected});
    QVERIFY(!f.closed());
    // The busy and the locked wallet refuse before anything is sent; in the other rows the server
    // is asked once.
    QCOMPARE(f.screen.backend.requestCount(f.api(kSend)), situation.isEmpty() ? 1 : 0);
    QCOMPARE(f.shown("amountText"), QStringLiteral("2"));
    QCOMPARE(f.shown("remarkField"), QStringLiteral("房租"));
    QVERIFY(f.buttonEnabled());
    QVERIFY(f.transfer());
    QVERIFY(f.payDialogOpen());
    // The dialog opens empty: digits of the refused attempt must not carry over into the next one.
    QCOMPARE(f.model->payDialog()->keypad()->filledCount(), 0);
}

void TestTransferPage::successPopsTheServersTransfer_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("body");

    // Bodies are compared as text, so the order of the keys and the number format matter. "12.50"
    // is sent as 12.5, and an empty remark leaves its key out altogether.
    QTest::newRow("no remark") << "" << R"({"receiver_id":"u-bob","amount":12.5,"pay_password":"135790"})";
    // The spaces around the remark are kept; trimming would break this row.
    QTest::newRow("remark as typed") << " 谢谢 " << R"({"receiver_id":"u-bob","amount":12.5,"remark":" 谢谢 ","pay_password":"135790"})";
}

void TestTransferPage::successPopsTheServersTransfer()
{
    QFETCH(QString, remark);
    QFETCH(QString, body);
    TransferFixture f;
    f.answerWallet("100");
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::jsonText(kCreated));
    QVERIFY(f.open());
    QVERIFY(f.enterAmount(QStringLiteral("12.50")));
    if (!remark.isEmpty())
        QVERIFY(f.screen.type(QStringLiteral("remarkField"), remark));
    f.screen.grabBothThemes(QStringLiteral("transfer_filled"));
    QVERIFY(f.transfer(QStringLiteral("135790")));
    QCOMPARE(f.bodiesTo(kSend), QStringList{body});
    QVERIFY(f.closed());
    QVERIFY(f.shownBars.isEmpty());
    // What the conversation turns into its local item: the server's transfer.
    const std::optional<QString> item = ChatWalletSends::transferBody(f.popped());
    QVERIFY(item);
    // The value handed back is run through the conversation's own conversion and parsed again, so
    // a change to either format shows up here. The amount 12.5 becomes 1250 hundredths.
    const std::optional<TransferInfo> created = TransferInfo::fromJson(boost::json::parse(item->toStdString()));
    QVERIFY(created);
    QCOMPARE(created->id, QStringLiteral("tr-1"));
    QCOMPARE(created->amount, Money::fromHundredths(1250));
}

void TestTransferPage::remarkHoldsFiftyCharacters()
{
    TransferFixture f;
    QVERIFY(f.open(QStringLiteral("一个很长很长的名字，长得放不下，一直写到头像和余额之间都挤满了为止")));
    const QString heart = QStringLiteral("❤️");
    // The heart is two code points, so 49 of them and "ab" are 51 characters to the user but 100
    // UTF-16 units. The limit counts what the user sees: "b" is dropped, and a limit on the
    // string's length would have cut far earlier.
    QVERIFY(f.screen.type(QStringLiteral("remarkField"), heart.repeated(49) + QStringLiteral("ab")));
    QCOMPARE(f.shown("remarkField"), heart.repeated(49) + QStringLiteral("a"));
    // The model has to hold the shortened text as well, since the request is built from more than
    // what the field displays.
    QCOMPARE(qobject_cast<TransferViewModel *>(f.model)->remark(), heart.repeated(49) + QStringLiteral("a"));
    f.screen.grabBothThemes(QStringLiteral("transfer_long_texts"));
}

void TestTransferPage::leavingDuringTheRequestShowsNothing()
{
    TransferFixture f;
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.enterAmount(QStringLiteral("1")));
    QVERIFY(f.transfer(QStringLiteral("135790")));
    QVERIFY(f.screen.backend.waitForRequests(f.api(kSend)));
    QVERIFY(f.screen.click(QStringLiteral("pageBack")));
    f.screen.settle();
    QVERIFY(f.closed());
    // The page is unloaded before the reply is released, so the refusal arrives when there is no
    // page left to show it.
    f.screen.unload();
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::envelope(40010, "对方账户异常"));
    f.screen.backend.releaseHung();
    f.settleReloads();
    // Leaving by the back button closes the page without a value, and the late reply must not
    // supply one.
    QVERIFY(!f.popped().isValid());
    QVERIFY(f.shownBars.isEmpty());
}

void TestTransferPage::transferLeavesNoDigitsBehind()
{
    TransferFixture f;
    // The replies are used up in order: the first attempt is refused, the second succeeds.
    f.screen.backend.setRoute("POST", f.api(kSend), QList<FakeReply>{FakeReply::envelope(40010, "对方账户异常"),
                                                                      FakeReply::jsonText(kCreated)});
    QVERIFY(f.open());
    // Capturing begins before the first digit is typed, so that nothing logged during either
    // attempt is missed.
    LogCapture log;
    QVERIFY(f.enterAmount(QStringLiteral("1")));
    QVERIFY(f.transfer(QStringLiteral("314159")));
    QVERIFY(f.transfer(QStringLiteral("271828")));
    QVERIFY(f.closed());
    QCOMPARE(f.bodiesTo(kSend).size(), 2);
    // Each attempt has a password of its own, so digits left by the refused one are told apart
    // from those of the accepted one.
    for (const char *secret : {"314159", "271828"})
        QVERIFY2(!f.leaves(QString::fromLatin1(secret), log), secret);
}

QTEST_MAIN(TestTransferPage)
#include "tst_transfer_page.moc"
