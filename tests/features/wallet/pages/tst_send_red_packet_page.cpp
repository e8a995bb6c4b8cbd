/*
 * Drives the red packet sending page through its interface against a fake backend, and checks both
 * what the user sees and the JSON that goes out. A test sets the reply for the send route, opens
 * the page, fills in amount, count, type or greeting, presses the pay button and types the
 * password on the payment dialog's keypad. The request recorded by the backend is then compared as
 * text, without the password. Routes have to be set before the step that triggers the request, and
 * dialog texts have to be read before the password is typed. Each test builds its own fixture, so
 * no wallet, route or haptic record carries over.
 */
#include <QtTest>

#include "features/chat/pages/chat_detail_page/chat_wallet_sends.h"
#include "features/wallet/pages/payment_page_fixture.h"
#include "features/wallet/pages/send_red_packet_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const char *kSend = "/wallet/red-packet/send";
// A fixed reply: it says lucky, 10 and 5 whatever the test sent, so what the user chose can only
// be checked on the request. The id rp-1 is what the private chat test looks for in the page's
// result.
const char *kCreated = R"({"code":0,"data":{"id":"rp-1","sender_id":"u-alice","chat_id":"c1","type":"lucky",)"
                       R"("total_amount":10,"total_count":5,"message":"恭喜发财，大吉大利","status":"active",)"
                       R"("created_at":"2026-03-01T08:00:00Z"}})";

// Adds this page's arguments, a typed model and a view of the sent request to the shared payment
// fixture. Its open() and model hide the base members of the same names, hence the qualified names
// inside open().
struct RedPacketFixture : PaymentPageFixture
{
    bool open(bool isGroup, const QString &name = QStringLiteral("周末群"))
    {
        if (!PaymentPageFixture::open("SendRedPacketPage",
                                      {{QStringLiteral("chatId"), QStringLiteral("c1")},
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("avatar"), QVariant()},
                                       {QStringLiteral("isGroup"), isGroup}},
                                      "sendRedPacketViewModel"))
            return false;
        // The cast gives null for a model of another class, which makes open() return false, so
        // the test stops at its QVERIFY before using the pointer.
        model = qobject_cast<SendRedPacketViewModel *>(PaymentPageFixture::model);
        return model != nullptr;
    }
    // Without digits the button is pressed and no password is typed, which lets a test read the
    // dialog first, or expect that none opened.
    bool send(const QString &digits = {}) { return pay("redPacketButton", digits); }
    // Empties a text field as a user does: select all, then delete.
    void empty(const char *field)
    {
        // A failing QVERIFY returns from this helper only: the test is marked as failed but its
        // next lines still run.
        QVERIFY(screen.click(QString::fromLatin1(field)));
        screen.key(Qt::Key_A, Qt::ControlModifier);
        screen.key(Qt::Key_Backspace);
        screen.settle();
    }
    // The request's fields other than the pay password, in order.
    QString sent() const
    {
        // Anything but exactly one request with a JSON body yields a text such as "<2 requests>",
        // so a comparison in a test fails with the count in its output.
        const QList<RecordedRequest> requests = screen.backend.requestsTo(api(kSend));
        if (requests.size() != 1 || !requests[0].json)
            return QStringLiteral("<%1 requests>").arg(requests.size());
        // A copy, because the recorded request is const here and the password has to be taken out
        // of it.
        boost::json::object body = requests[0].json->as_object();
        body.erase("pay_password");
        return QString::fromStdString(json::write(body));
    }
    // The found object is used at once, so the payment dialog must already be there: call this
    // after send().
    QString payText(const char *objectName) const
    {
        return screen.findObject(QString::fromLatin1(objectName))->property("text").toString();
    }

    // Null until open() has succeeded.
    SendRedPacketViewModel *model = nullptr;
};

} // namespace

// Qt Test finds the tests as private slots and runs a slot once for each row that its _data
// partner adds.
class TestSendRedPacketPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void privateChatSendsOneNormalShare();
    void groupChoosesTypeAndCount_data();
    void groupChoosesTypeAndCount();
    void countMustBeAtLeastOne_data();
    void countMustBeAtLeastOne();
    void greetingFallsBackAndHoldsTwenty();
    void failuresShowTheirReason_data();
    void failuresShowTheirReason();
};

void TestSendRedPacketPage::privateChatSendsOneNormalShare()
{
    RedPacketFixture f;
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::jsonText(kCreated));
    QVERIFY(f.open(false, QStringLiteral("Bob")));
    QCOMPARE(f.shown("pageTitle"), QStringLiteral("发红包"));
    QCOMPARE(f.shown("headerLabel"), QStringLiteral("发给"));
    QVERIFY(!f.visible("countRow"));
    QVERIFY(!f.visible("typeRow"));
    // The model's lucky flag stays set in a private chat, yet the request below says normal with a
    // count of 1: the chat kind decides there, not the flag.
    QVERIFY(f.model->isLucky());
    QCOMPARE(f.shown("payButtonLabel"), QStringLiteral("塞钱进红包"));
    f.screen.grabBothThemes(QStringLiteral("red_packet_private_empty"));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    QVERIFY(f.enterAmount(QStringLiteral("8.8")));
    QCOMPARE(f.shown("payButtonLabel"), QStringLiteral("发 ¥8.80 红包"));
    QVERIFY(f.send());
    QCOMPARE(f.payText("payTitle"), QStringLiteral("确认支付"));
    QCOMPARE(f.payText("paySubtitle"), QStringLiteral("发给 Bob"));
    QCOMPARE(f.payText("payAmount"), QStringLiteral("¥8.80"));
    QVERIFY(f.press("payKeypad", QStringLiteral("135790")));
    f.settleReloads();
    QCOMPARE(f.sent(), QStringLiteral(R"({"chat_id":"c1","type":"normal","total_amount":8.8,"total_count":1,)"
                                      R"("message":"恭喜发财，大吉大利"})"));
    QVERIFY(f.closed());
    // What the conversation turns into its local item: the server's packet.
    const std::optional<QString> item = ChatWalletSends::redPacketBody(f.popped());
    QVERIFY(item && item->contains(QStringLiteral("rp-1")));
}

void TestSendRedPacketPage::groupChoosesTypeAndCount_data()
{
    // The pills are tapped in the order given, and the last one tapped decides the type.
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("type");

    QTest::newRow("lucky unless changed") << QStringList() << "5" << "lucky";
    QTest::newRow("normal") << QStringList{"normalPill"} << "5" << "normal";
    QTest::newRow("normal, then lucky again") << QStringList{"normalPill", "luckyPill"} << "5" << "lucky";
    QTest::newRow("emptied count") << QStringList() << "" << "lucky";
}

// The amount is the packet's total, whatever the count.
void TestSendRedPacketPage::groupChoosesTypeAndCount()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, count);
    QFETCH(QString, type);
    RedPacketFixture f;
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::jsonText(kCreated));
    QVERIFY(f.open(true));
    QCOMPARE(f.shown("pageTitle"), QStringLiteral("发群红包"));
    QCOMPARE(f.shown("headerLabel"), QStringLiteral("群红包"));
    QVERIFY(f.visible("countRow") && f.visible("typeRow"));
    QVERIFY(f.enterAmount(QStringLiteral("10")));
    // Emptied first, so that the typed count is the whole text; the row with no count leaves the
    // field empty.
    f.empty("countField");
    if (!count.isEmpty())
        QVERIFY(f.screen.type(QStringLiteral("countField"), count));
    for (const QString &pill : taps)
        QVERIFY(f.screen.click(pill));
    // One row is enough for the picture, and the others would save theirs under the same name.
    if (taps == QStringList{"normalPill"})
        f.screen.grabBothThemes(QStringLiteral("red_packet_group_filled"));
    QVERIFY(f.send());
    // A field left empty counts as one packet, in the dialog's subtitle as well as in the request.
    const QString shares = count == QLatin1String("5") ? QStringLiteral("5") : QStringLiteral("1");
    QCOMPARE(f.payText("paySubtitle"), shares + QStringLiteral("个红包"));
    QVERIFY(f.press("payKeypad", QStringLiteral("135790")));
    f.settleReloads();
    QCOMPARE(f.sent(), QStringLiteral(R"({"chat_id":"c1","type":"%1","total_amount":10.0,"total_count":%2,)"
                                      R"("message":"恭喜发财，大吉大利"})")
                           .arg(type, shares));
    // One light haptic per press: two digits of the amount 10, the pay button, the pills and six
    // password digits. For normal, then lucky again, that makes 2 + 1 + 2 + 6 = 11.
    QCOMPARE(f.haptics.calls.count(QStringLiteral("light")), 2 + 1 + int(taps.size()) + 6);
    QVERIFY(f.closed());
}

void TestSendRedPacketPage::countMustBeAtLeastOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The x is dropped while typing, so 0x0 leaves 00, which reads as zero.
    QTest::newRow("zeros") << "0x0" << "00";
    // Sound behaviour kept over reading it as 1: a count that does not fit is no count.
    QTest::newRow("a count too long to read") << "99999999999999999999" << "99999999999999999999";
}

void TestSendRedPacketPage::countMustBeAtLeastOne()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    RedPacketFixture f;
    QVERIFY(f.open(true));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("amountRow")));
    // Filtering keeps the tab order, so the comparison catches a wrong order as well as a missing
    // or repeated control.
    QStringList rows;
    for (const QString &name : order)
        if (QStringList{"countField", "luckyPill", "normalPill", "greetingField"}.contains(name))
            rows.append(name);
    QCOMPARE(rows, (QStringList{"countField", "luckyPill", "normalPill", "greetingField"}));
    // A valid amount leaves the count as the only thing to refuse.
    QVERIFY(f.enterAmount(QStringLiteral("1")));
    f.empty("countField");
    QVERIFY(f.screen.type(QStringLiteral("countField"), typed));
    QCOMPARE(f.shown("countField"), shown);
    QVERIFY(f.send());
    QCOMPARE(f.shownBars, QStringList{"请输入红包个数"});
    QVERIFY(!f.payDialogOpen());
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kSend)));
}

void TestSendRedPacketPage::greetingFallsBackAndHoldsTwenty()
{
    RedPacketFixture f;
    f.screen.backend.setRoute("POST", f.api(kSend), FakeReply::jsonText(kCreated));
    QVERIFY(f.open(false, QStringLiteral("一个很长很长的群名字，长得放不下，一直写到头像和余额之间都挤满了为止")));
    QCOMPARE(f.shown("greetingField"), QStringLiteral("恭喜发财，大吉大利"));
    f.empty("greetingField");
    const QString sun = QStringLiteral("☀️"); // one character on screen, two in the text
    // Types 21 visible characters in 40 UTF-16 units; the limit keeps 20 of them, which are 39
    // units. A limit on units would have cut the text after the tenth sun.
    QVERIFY(f.screen.type(QStringLiteral("greetingField"), sun.repeated(19) + QStringLiteral("新年")));
    QCOMPARE(f.shown("greetingField"), sun.repeated(19) + QStringLiteral("新"));
    f.screen.grabBothThemes(QStringLiteral("red_packet_long_texts"));
    // The field is left empty on purpose: the request must still carry the default greeting.
    f.empty("greetingField");
    QVERIFY(f.enterAmount(QStringLiteral("2")));
    QVERIFY(f.send(QStringLiteral("135790")));
    QVERIFY(f.sent().contains(QStringLiteral(R"("message":"恭喜发财，大吉大利")")));
}

void TestSendRedPacketPage::failuresShowTheirReason_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("bar");

    QTest::newRow("server's message") << false << FakeReply::envelope(40020, "红包金额过小") << "红包金额过小";
    QTest::newRow("refused without a message") << false << FakeReply::envelope(40021, "") << "发送失败";
    // The reply here would succeed, as in the next row, so the expected text can't come from the
    // server.
    QTest::newRow("locked wallet") << true << FakeReply::jsonText(kCreated) << "钱包已锁定";
    QTest::newRow("over the balance") << false << FakeReply::jsonText(kCreated) << "余额不足";
}

void TestSendRedPacketPage::failuresShowTheirReason()
{
    QFETCH(bool, locked);
    QFETCH(FakeReply, reply);
    QFETCH(QString, bar);
    RedPacketFixture f;
    f.answerWallet("10", locked);
    // The delay runs on the test's clock, which keeps the request pending until the clock is
    // advanced and gives time to see the spinner.
    f.screen.backend.setRoute("POST", f.api(kSend), reply.after(std::chrono::seconds(2)));
    QVERIFY(f.open(true));
    const bool overBalance = bar == QStringLiteral("余额不足");
    // With a balance of 10, an amount of 10 may still be sent, while 10.01 is one cent too much.
    QVERIFY(f.enterAmount(overBalance ? QStringLiteral("10.01") : QStringLiteral("10")));
    if (!overBalance) {
        QVERIFY(f.send(QStringLiteral("135790")));
        if (!locked) {
            // The request must have arrived before the clock moves, since the two seconds belong
            // to its reply.
            QVERIFY(f.screen.backend.waitForRequests(f.api(kSend)));
            f.screen.settle();
            QVERIFY(f.visible("payButtonSpinner"));
            f.screen.grabBothThemes(QStringLiteral("red_packet_submitting"));
            f.screen.clock.advance(std::chrono::seconds(2));
            f.settleReloads();
        }
    } else {
        // No digits here: the message must come from pressing the button alone.
        QVERIFY(f.send());
    }
    QCOMPARE(f.shownBars, QStringList{bar});
    QVERIFY(!f.closed());
    QVERIFY(!f.visible("payButtonSpinner"));
    // A failure keeps the page open with the amount as typed, so the user can try again.
    QCOMPARE(f.shown("amountText"), overBalance ? QStringLiteral("10.01") : QStringLiteral("10"));
}

// The test class is declared in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestSendRedPacketPage)
#include "tst_send_red_packet_page.moc"
