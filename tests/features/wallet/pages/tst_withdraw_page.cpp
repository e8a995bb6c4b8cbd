/*
 * Runs the withdrawal page as QML against a scripted backend and checks what the user sees, what
 * state the view model holds and which requests go out. Each test builds a WithdrawFixture,
 * replaces the canned answers it wants changed, then calls open(), which loads the page and finds
 * its view model. Input then goes mostly through the page's items by object name, with direct view
 * model calls where a click could not reach the case. A withdrawal passes from the submit button
 * through the password sheet to a POST, and ends in a success dialog or an error bar. Time moves
 * on the fixture's clock, so retries and timeouts are stepped through.
 */
#include <QtTest>

#include "features/wallet/pages/wallet_page_fixture.h"
#include "features/wallet/pages/withdraw_view_model.h"
#include "support/log_capture.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Routes and request counts take these paths through api(), while bodiesTo() is given the bare
// path.
const char *kMethods = "/wallet/withdraw/methods";
const char *kWithdraw = "/wallet/withdraw";

// A bank method with a form of every kind (its "fields" a JSON text, as the server sends it),
// after a disabled one.
std::string bankMethods()
{
    // The position in this array is the row number in the page's object names (withdrawField0,
    // withdrawSelect2) and also the order of the keys in the submitted form. Rows 0 to 2 do not
    // say "required" and count as required; the phone in row 3 is optional.
    const boost::json::array fields{
        boost::json::object{{"key", "name"}, {"label", "姓名"}, {"hint", "收款人"}},
        boost::json::object{{"key", "card"}, {"label", "卡号"}, {"type", "bankCard"}, {"regex", "^[0-9]{6}$"}},
        boost::json::object{{"key", "bank"}, {"label", "开户行"}, {"type", "select"}, {"options", {"招商银行", "工商银行"}}},
        boost::json::object{{"key", "phone"}, {"label", "手机"}, {"type", "phone"}, {"maxLength", 20}, {"required", false}},
    };
    // Positions matter more than ids here: option names and selectMethod() count from the start of
    // this list with the disabled entry included, so Bank is 1 and 支付宝 is 2. Entries without a
    // status count as enabled. The last one has no limits, fee or form, which brings out the
    // page's defaults.
    const boost::json::array methods{
        boost::json::object{{"id", 9}, {"name", "停用"}, {"status", 0}},
        boost::json::object{{"id", 3}, {"name", "Bank"}, {"min_amount", 10}, {"max_amount", 100}, {"fee", 1.5},
                            {"fields", boost::json::serialize(fields)}},
        boost::json::object{{"id", 4}, {"name", "支付宝"}, {"icon", "alipay"}},
    };
    return boost::json::serialize(methods);
}

// Sets up a wallet of 500 and the bank methods, but does not open the page. That gap lets a test
// swap a route or reload the wallet first; the helpers that use the model need a successful open()
// before them.
struct WithdrawFixture : WalletPageFixture
{
    static constexpr QSize kWindow{900, 1400};

    WithdrawFixture()
    {
        answerWallet("500");
        answerMethods(bankMethods());
        loadWallet();
    }

    // The list is spliced unescaped into a successful envelope as its data, so it has to be JSON
    // text itself.
    void answerMethods(const std::string &list)
    {
        screen.backend.setRoute("GET", api(kMethods), FakeReply::jsonText(R"({"code":0,"data":)" + list + "}"));
    }
    void answerWithdraw(const char *body) { screen.backend.setRoute("POST", api(kWithdraw), FakeReply::jsonText(body)); }

    // Pushes the route, loads the page under the dialog host and looks up the view model once the
    // page has settled. False means that the QML did not load or that no view model was found, so
    // tests wrap the call in QVERIFY before touching the model.
    bool open()
    {
        screen.window().resize(kWindow);
        result = started(router->pushPage(QStringLiteral("WithdrawPage"), {}));
        if (!screen.loadQml(pageUnderDialogsQml("Lanmere.Wallet", "WithdrawPage", {})))
            return false;
        screen.settle();
        model = screen.find<WithdrawViewModel>(QStringLiteral("withdrawViewModel"));
        return model != nullptr;
    }
    bool typeAmount(const QString &text)
    {
        // Emptied first so that the text typed does not mix with an earlier amount; typeField()
        // does no such clearing.
        model->setAmountText(QString());
        return screen.type(QStringLiteral("withdrawAmountField"), text);
    }
    bool typeField(int row, const QString &text)
    {
        return screen.type(QStringLiteral("withdrawField%1").arg(row), text);
    }
    // Opens the select of a row, lets its options appear, then clicks one: choose(2, 1) clicks
    // withdrawSelect2 and then withdrawOption2_1, which is 工商银行. The second settle comes before
    // the return, so the caller finds the page with the choice taken in.
    bool choose(int row, int option)
    {
        if (!screen.click(QStringLiteral("withdrawSelect%1").arg(row)))
            return false;
        screen.settle();
        const bool clicked = screen.click(QStringLiteral("withdrawOption%1_%2").arg(row).arg(option));
        screen.settle();
        return clicked;
    }
    // A complete bank form and amount.
    bool fillBank()
    {
        // 12.3 lies within Bank's limits of 10 to 100 and the card has the six digits its pattern
        // wants. The phone stays empty because it is optional. The chain stops at the first step
        // that fails.
        return typeAmount(QStringLiteral("12.3")) && typeField(0, QStringLiteral("张三")) && typeField(1, QStringLiteral("123456"))
               && choose(2, 1);
    }
    // An item that cannot be found reads as disabled.
    bool enabled(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isEnabled();
    }
    // Without digits this clicks the button and returns true whether or not the password sheet
    // opened, which leaves that check to the caller. With digits the sheet has to be open; they
    // are entered on its keypad and the reloads that follow are waited for. Tests that hold the
    // reply back call it without digits and press the keypad themselves.
    bool submit(const QString &digits = {})
    {
        if (!screen.click(QStringLiteral("withdrawSubmitButton")))
            return false;
        screen.settle();
        if (digits.isEmpty())
            return true;
        if (!model->payDialog()->opened() || !press("payKeypad", digits))
            return false;
        settleReloads();
        return true;
    }
    // Reads the dialog list from its provider rather than from the items on screen, and reduces
    // each entry to its QML file name, so the comparisons do not depend on where the component is
    // stored.
    QStringList openDialogs()
    {
        QStringList shown;
        for (const AppDialogEntry &entry : screen.container.read(appDialogsProvider)->state())
            shown.append(entry.component.fileName());
        return shown;
    }
    // A missing and a hidden error both give an empty text, so comparing with QString() means that
    // the user sees no message for that row.
    QString fieldError(int row) const
    {
        QQuickItem *item = screen.find(QStringLiteral("withdrawFieldError%1").arg(row));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }

    // Null until open() has found it in the loaded page.
    WithdrawViewModel *model = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. The class holds no state: each test, and each row, starts from its own
// fixture.
class TestWithdrawPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offersTheEnabledMethodsWithTheirForm();
    void unusableListsOfferNothing_data();
    void unusableListsOfferNothing();
    void aPickerWaitsForItsMethodsUntilTheLoadEnds();
    void aBrokenFormLeavesTheMethodWithoutOne();
    void amountFilterAndLimits_data();
    void amountFilterAndLimits();
    void fieldsFollowTheirType();
    void messagesOnlyAfterASubmit();
    void switchingMethodClearsTheFormKeepsTheAmount();
    void cancelledPasswordSendsNothing();
    void submitSendsTheFormInOrder();
    void successDialogClosesOnlyWithDone_data();
    void successDialogClosesOnlyWithDone();
    void refusalsShowTheWalletsError_data();
    void refusalsShowTheWalletsError();
    void oneWithdrawalPerIntent();
    void replyAfterThePageWentShowsNothing();
};

// Walks through the page as it first appears, with Bank chosen without a click, then through the
// picker to the method that has only defaults, and ends with the keyboard order.
void TestWithdrawPage::offersTheEnabledMethodsWithTheirForm()
{
    WithdrawFixture f;
    QVERIFY(f.open());
    // The disabled first method is passed over.
    QCOMPARE(f.model->selectedMethod().name, QStringLiteral("Bank"));
    QCOMPARE(f.shown("withdrawBalance"), QStringLiteral("¥500.00"));
    QCOMPARE(f.shown("withdrawLimits"), QStringLiteral("单笔限额：¥10 - ¥100"));
    QCOMPARE(f.shown("withdrawDescription"), QStringLiteral("手续费 1.5%"));
    QVERIFY(f.visible("withdrawPayeeTitle"));
    QCOMPARE(f.screen.find(QStringLiteral("withdrawField0"))->property("placeholderText").toString(), QStringLiteral("收款人"));
    // Row 2 is of type select, so it shows a select in place of the text field.
    QVERIFY(f.visible("withdrawSelect2"));
    QVERIFY(!f.visible("withdrawField2"));
    QCOMPARE(f.shown("withdrawSubmitButton"), QStringLiteral("提现"));
    // Off at the start, as neither the amount nor the required fields are filled.
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    f.screen.grabBothThemes(QStringLiteral("withdraw_form"));

    QVERIFY(f.screen.click(QStringLiteral("withdrawMethodDropdown")));
    f.screen.settle();
    // The model keeps the two enabled methods, yet the option names keep the positions of the
    // server's list. The first option is therefore withdrawOption1 and there is no
    // withdrawOption0.
    QCOMPARE(f.model->methods().size(), 2);
    QVERIFY(f.visible("withdrawOption1"));
    QVERIFY(f.visible("withdrawOption2"));
    QVERIFY(!f.screen.find(QStringLiteral("withdrawOption0")));
    // Bank is still the chosen method here, and its row has the trailing item.
    QVERIFY(f.visible("withdrawOption1Trailing"));
    QVERIFY(!f.visible("withdrawOption2Trailing"));
    f.screen.grabBothThemes(QStringLiteral("withdraw_method_sheet"));
    QVERIFY(f.screen.click(QStringLiteral("withdrawOption2")));
    f.screen.settle();
    QCOMPARE(f.model->selectedMethod().name, QStringLiteral("支付宝"));
    QCOMPARE(f.model->selectedMethod().tone, QStringLiteral("alipay"));
    // No "fee" reads as free of charge, and the missing limits become 0 and 50000.
    QCOMPARE(f.shown("withdrawDescription"), QStringLiteral("免手续费"));
    QCOMPARE(f.shown("withdrawLimits"), QStringLiteral("单笔限额：¥0 - ¥50000"));
    // Opening the picker and choosing a method give one light tap between them, not one each.
    QCOMPARE(f.haptics.calls.count(QStringLiteral("light")), 1);

    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("withdrawAllButton")));
    // indexOf() gives -1 for a name that is not in the order, so this comparison and the next also
    // fail when the item cannot be reached by Tab.
    QVERIFY(order.indexOf(QStringLiteral("withdrawAmountField")) > 0);
    QVERIFY(order.indexOf(QStringLiteral("withdrawMethodDropdown")) > order.indexOf(QStringLiteral("withdrawAmountField")));
}

// Two notices are told apart: a load that failed, and a load that worked but left nothing to
// offer.
void TestWithdrawPage::unusableListsOfferNothing_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("notice");
    const QString failed = QStringLiteral("提现方式加载失败");
    const QString none = QStringLiteral("暂无可用的提现方式");
    // The form has to arrive as a JSON text. An array, like an id of the wrong type in the next
    // row, makes the load fail instead of giving an empty list.
    QTest::newRow("fields as an array") << FakeReply::jsonText(R"({"code":0,"data":[{"id":1,"name":"A","fields":[]}]})")
                                        << failed;
    QTest::newRow("id as a text") << FakeReply::jsonText(R"({"code":0,"data":[{"id":"1","name":"A"}]})") << failed;
    // Status 2 keeps a method out just as 0 does in bankMethods().
    QTest::newRow("only disabled methods") << FakeReply::jsonText(R"({"code":0,"data":[{"id":1,"name":"A","status":2}]})")
                                           << none;
    QTest::newRow("none at all") << FakeReply::jsonText(R"({"code":0,"data":[]})") << none;
    // The server's own message is not passed on; the picker shows the fixed failure notice.
    QTest::newRow("refused") << FakeReply::envelope(1, "暂不支持提现") << failed;
    QTest::newRow("HTTP 500") << FakeReply::jsonText("{}", 500) << failed;
    QTest::newRow("malformed") << FakeReply::raw("[{", "application/json") << failed;
    // A dropped connection is a transport failure: the client tries again and then ends the load.
    QTest::newRow("dropped") << FakeReply::dropped() << failed;
}

void TestWithdrawPage::unusableListsOfferNothing()
{
    QFETCH(FakeReply, reply);
    WithdrawFixture f;
    // Replaces the fixture's answer before open(), because the page asks for its methods when it
    // opens.
    f.screen.backend.setRoute("GET", f.api(kMethods), reply);
    QVERIFY(f.open());
    // The REST client retries a failed GET 0.5, 1 and 1.5 s apart before the load ends.
    QVERIFY(f.screen.clock.advanceUntil([&] { return !f.model->methodsLoading(); }, 100ms));
    f.screen.settle();
    QVERIFY(f.visible("withdrawMethodEmpty"));
    QVERIFY(!f.visible("withdrawLimits"));
    QVERIFY(!f.visible("withdrawPayeeTitle"));
    QVERIFY(!f.visible("withdrawDescription"));
    // With an amount in place, an empty amount cannot be what keeps the button off: the missing
    // method is.
    QVERIFY(f.typeAmount(QStringLiteral("20")));
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    // The failure is told inside the picker, not in a bar.
    QVERIFY(f.shownBars.isEmpty());
    QVERIFY(f.screen.click(QStringLiteral("withdrawMethodEmpty")));
    f.screen.settle();
    QVERIFY(f.visible("withdrawSheetTitle"));
    QVERIFY(f.model->methods().isEmpty());
    // The picker says why it offers nothing rather than opening bare.
    QVERIFY(f.visible("withdrawMethodsNotice"));
    // QTEST compares with the column of that name in the current row, so "notice" needs no QFETCH.
    QTEST(f.screen.find(QStringLiteral("withdrawMethodsNotice"))->property("text").toString(), "notice");
    // One picture for each of the two notices; the other rows would look the same.
    if (QByteArray(QTest::currentDataTag()) == "fields as an array")
        f.screen.grabBothThemes(QStringLiteral("withdraw_no_methods"));
    if (QByteArray(QTest::currentDataTag()) == "only disabled methods")
        f.screen.grabBothThemes(QStringLiteral("withdraw_no_enabled_methods"));
}

// While the methods are still on their way the picker shows it waits and says nothing else; a
// server that never answers does not keep it waiting for ever: the REST client's timeouts end
// the load (after its retries) as a failure.
void TestWithdrawPage::aPickerWaitsForItsMethodsUntilTheLoadEnds()
{
    WithdrawFixture f;
    // The request is taken but not answered, which holds the page in its loading state for the
    // checks before the clock is moved.
    f.screen.backend.setRoute("GET", f.api(kMethods), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("withdrawMethodEmpty")));
    f.screen.settle();
    QVERIFY(f.visible("withdrawSheetTitle"));
    QVERIFY(f.model->methodsLoading());
    QVERIFY(f.visible("withdrawMethodsLoading"));
    QVERIFY(!f.visible("withdrawMethodsNotice"));
    f.screen.grabBothThemes(QStringLiteral("withdraw_methods_loading"));
    QVERIFY(f.screen.clock.advanceUntil([&] { return !f.model->methodsLoading(); }, 1s));
    f.screen.settle();
    QVERIFY(!f.visible("withdrawMethodsLoading"));
    QVERIFY(f.visible("withdrawMethodsNotice"));
    QCOMPARE(f.shown("withdrawMethodsNotice"), QStringLiteral("提现方式加载失败"));
    QVERIFY(f.shownBars.isEmpty());
}

// A form text that does not parse costs the method its form, not its place in the list. That
// differs from "fields" of the wrong JSON type, which fails the whole load.
void TestWithdrawPage::aBrokenFormLeavesTheMethodWithoutOne()
{
    WithdrawFixture f;
    f.answerMethods(R"([{"id":5,"name":"USDT","fields":"[{\"key\":"},{"id":6,"name":"Card","fields":"[{\"key\":\"a\"}]"}])");
    f.answerWithdraw(R"({"code":0,"message":"ok"})");
    QVERIFY(f.open());
    QVERIFY(!f.model->hasFields());
    // The method names no limits, so 20 falls within the default range, and without a form the
    // amount alone turns the button on.
    QVERIFY(f.typeAmount(QStringLiteral("20")));
    QVERIFY(f.enabled("withdrawSubmitButton"));
    QVERIFY(f.submit(QStringLiteral("123456")));
    // The form is still sent, as the text of an empty object.
    QCOMPARE(f.bodiesTo(kWithdraw), QStringList{QStringLiteral(
                                          R"({"method_id":5,"amount":20.0,"form_data":"{}","pay_password":"123456"})")});
}

void TestWithdrawPage::amountFilterAndLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled"); // limits 10 to 100, the form filled
    QTest::newRow("three decimals") << "12.345" << "12.34" << "提现 ¥12.34" << true;
    QTest::newRow("one decimal") << "12.3" << "12.3" << "提现 ¥12.30" << true;
    // The text is cut at the first character that does not fit, not picked clean of it: "a1" keeps
    // nothing rather than "1", and "1.2.3" below keeps "1.2", which is then under the lower limit
    // of 10.
    QTest::newRow("a letter first") << "a1" << "" << "提现" << false;
    QTest::newRow("two points") << "1.2.3" << "1.2" << "提现 ¥1.20" << false;
    QTest::newRow("full-width digits") << "１２" << "" << "提现" << false;
    // Both limits are inclusive: 10 and 100 pass, 9.99 and 100.01 do not.
    QTest::newRow("lower limit") << "10" << "10" << "提现 ¥10.00" << true;
    QTest::newRow("upper limit") << "100" << "100" << "提现 ¥100.00" << true;
    QTest::newRow("below") << "9.99" << "9.99" << "提现 ¥9.99" << false;
    QTest::newRow("above") << "100.01" << "100.01" << "提现 ¥100.01" << false;
}

void TestWithdrawPage::amountFilterAndLimits()
{
    QFETCH(QString, typed);
    WithdrawFixture f;
    QVERIFY(f.open());
    // Fills the form so that the amount alone decides the button; its own 12.3 is overwritten
    // below.
    QVERIFY(f.fillBank());
    // The whole text at once, as a paste gives it.
    f.model->setAmountText(typed);
    f.screen.settle();
    QTEST(f.shown("withdrawAmountField"), "kept");
    QTEST(f.shown("withdrawSubmitButton"), "label");
    QTEST(f.enabled("withdrawSubmitButton"), "enabled");
}

// Checks how the filters of the phone and card fields treat mixed input, and which fields the
// button waits for.
void TestWithdrawPage::fieldsFollowTheirType()
{
    WithdrawFixture f;
    // The fixture has already loaded a balance of 500, so the new answer is followed by another
    // load.
    f.answerWallet("12.5");
    f.loadWallet();
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("withdrawAllButton")));
    // The whole balance goes in with two decimals, so 12.5 becomes 12.50.
    QCOMPARE(f.shown("withdrawAmountField"), QStringLiteral("12.50"));
    QVERIFY(f.typeField(3, QStringLiteral("138 0013 8000 12345")));
    // The spaces go and eleven digits stay, although the form allows a maxLength of 20: the type's
    // own limit is the tighter one.
    QCOMPARE(f.shown("withdrawField3"), QStringLiteral("13800138000"));
    QVERIFY(f.typeField(1, QStringLiteral("62２2a")));
    // The full-width ２ and the letter are dropped and the digits around them kept, so 62, 2
    // remain. The amount filter would have cut at the first of them.
    QCOMPARE(f.shown("withdrawField1"), QStringLiteral("622"));
    // Required fields empty: off; a name of spaces counts as filled.
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    QVERIFY(f.typeField(0, QStringLiteral("   ")));
    QVERIFY(f.typeField(1, QStringLiteral("456")));
    // The bank is still not chosen; that required select alone holds the button back.
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    QVERIFY(f.choose(2, 0));
    QCOMPARE(f.shown("withdrawSelectValue2"), QStringLiteral("招商银行"));
    QVERIFY(f.enabled("withdrawSubmitButton"));
}

void TestWithdrawPage::messagesOnlyAfterASubmit()
{
    WithdrawFixture f;
    QVERIFY(f.open());
    QVERIFY(f.typeAmount(QStringLiteral("20")));
    // One digit short of the six that the pattern asks for, and still without a message, since
    // nothing has been submitted yet.
    QVERIFY(f.typeField(1, QStringLiteral("12345")));
    for (int row = 0; row < 4; ++row)
        QCOMPARE(f.fieldError(row), QString());
    // Enter in a field asks for the submit: the fields say what is missing or wrong, nothing is sent.
    QVERIFY(f.screen.click(QStringLiteral("withdrawField1")));
    f.screen.key(Qt::Key_Return);
    f.screen.settle();
    QCOMPARE(f.fieldError(0), QStringLiteral("请输入姓名"));
    QCOMPARE(f.fieldError(1), QStringLiteral("卡号格式不正确"));
    QCOMPARE(f.fieldError(2), QStringLiteral("请选择开户行"));
    // An optional field left empty is no error.
    QCOMPARE(f.fieldError(3), QString());
    QVERIFY(!f.model->payDialog()->opened());
    f.screen.grabBothThemes(QStringLiteral("withdraw_field_errors"));
    // With the form complete the pattern still refuses: the button runs the check, no sheet opens.
    QVERIFY(f.typeField(0, QStringLiteral("张三")));
    QVERIFY(f.choose(2, 0));
    // The button is on because it looks at whether the required fields are filled, not at their
    // patterns; those are checked on submit.
    QVERIFY(f.submit());
    QCOMPARE(f.fieldError(1), QStringLiteral("卡号格式不正确"));
    QVERIFY(!f.model->payDialog()->opened());
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kWithdraw)));
}

// Choosing a method always starts its form afresh, while the amount belongs to the page and
// survives.
void TestWithdrawPage::switchingMethodClearsTheFormKeepsTheAmount()
{
    WithdrawFixture f;
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    QVERIFY(f.enabled("withdrawSubmitButton"));
    // The argument is the position in the server's list, so 1 is Bank. Choosing it again empties
    // the form as a real change would.
    f.model->selectMethod(1); // the same method again
    f.screen.settle();
    QCOMPARE(f.shown("withdrawField0"), QString());
    QCOMPARE(f.shown("withdrawSelectValue2"), QStringLiteral("")); // no hint given
    QCOMPARE(f.shown("withdrawAmountField"), QStringLiteral("12.3"));
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    f.model->selectMethod(2); // no form: the amount alone suffices
    f.screen.settle();
    QVERIFY(!f.visible("withdrawField0"));
    QVERIFY(f.enabled("withdrawSubmitButton"));
    f.model->selectMethod(0); // disabled: never chosen
    f.screen.settle();
    // The call for the disabled entry leaves the earlier choice standing.
    QCOMPARE(f.model->selectedMethod().name, QStringLiteral("支付宝"));
}

void TestWithdrawPage::cancelledPasswordSendsNothing()
{
    WithdrawFixture f;
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    QVERIFY(f.submit());
    QVERIFY(f.model->payDialog()->opened());
    QCOMPARE(f.model->payDialog()->title(), QStringLiteral("确认提现"));
    QCOMPARE(f.model->payDialog()->subtitle(), QStringLiteral("提现至Bank"));
    QCOMPARE(f.model->payDialog()->amount(), QStringLiteral("¥12.30"));
    // Off while the sheet is open, so the page cannot start a second withdrawal behind it.
    QVERIFY(!f.enabled("withdrawSubmitButton"));
    f.model->payDialog()->dismiss();
    f.screen.settle();
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kWithdraw)));
    QVERIFY(f.shownBars.isEmpty());
    // Dismissing gives the button back with the form intact, so the user can try again without
    // retyping.
    QVERIFY(f.enabled("withdrawSubmitButton"));
    QCOMPARE(f.shown("withdrawField0"), QStringLiteral("张三"));
}

void TestWithdrawPage::submitSendsTheFormInOrder()
{
    WithdrawFixture f;
    f.answerWithdraw(R"({"code":0,"message":"ok"})");
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    // Capturing starts before the submit, so that what is logged while the withdrawal is sent is
    // included.
    const LogCapture log;
    QVERIFY(f.submit(QStringLiteral("246810")));
    // form_data is a JSON text inside the JSON body, hence the escaped quotes. Its keys follow the
    // order of the method's fields, the select sends its option's text, and the empty phone is
    // sent as "" rather than left out.
    QCOMPARE(f.bodiesTo(kWithdraw),
             QStringList{QStringLiteral(R"({"method_id":3,"amount":12.3,)"
                                        R"("form_data":"{\"name\":\"张三\",\"card\":\"123456\",\"bank\":\"工商银行\",\"phone\":\"\"}",)"
                                        R"("pay_password":"246810"})")});
    // The balance is reloaded after the request.
    QVERIFY(f.screen.backend.requestCount(f.api("/wallet")) >= 2);
    // The password differs from the card number 123456, so a failure here or on the next check
    // tells which of the two got out.
    QVERIFY(!f.leaves(QStringLiteral("246810"), log));
    QVERIFY(!f.leaves(QStringLiteral("123456"), log));
}

// Neither method has a form, so an amount is enough to submit. The fee is shown with one decimal:
// 2 becomes 2.0%.
void TestWithdrawPage::successDialogClosesOnlyWithDone_data()
{
    QTest::addColumn<QByteArray>("methods");
    QTest::addColumn<QString>("detail");
    QTest::newRow("fee") << QByteArray(R"([{"id":1,"name":"A","fee":2}])") << "预计手续费 2.0%";
    QTest::newRow("no fee") << QByteArray(R"([{"id":1,"name":"A"}])") << "预计免手续费";
}

void TestWithdrawPage::successDialogClosesOnlyWithDone()
{
    QFETCH(QByteArray, methods);
    WithdrawFixture f;
    f.answerMethods(methods.toStdString());
    f.answerWithdraw(R"({"code":0,"message":"ok"})");
    QVERIFY(f.open());
    QVERIFY(f.typeAmount(QStringLiteral("20")));
    QVERIFY(f.submit(QStringLiteral("123456")));
    QCOMPARE(f.openDialogs(), QStringList{QStringLiteral("WithdrawSuccessDialog.qml")});
    QVERIFY(f.screen.findText(QStringLiteral("提现申请已提交")));
    QTEST(f.shown("withdrawSuccessDetail"), "detail");
    if (QByteArray(QTest::currentDataTag()) == "fee")
        f.screen.grabBothThemes(QStringLiteral("withdraw_success_dialog"));
    // A click near the window's corner, outside the dialog, and then Escape: neither may close it
    // or the page beneath.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.key(Qt::Key_Escape);
    f.screen.settle();
    QCOMPARE(f.openDialogs().size(), 1);
    QVERIFY(!f.closed());
    QVERIFY(f.screen.click(QStringLiteral("withdrawDoneButton")));
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
    // Done closes the dialog and the page together.
    QVERIFY(f.closed());
    QVERIFY(f.shownBars.isEmpty());
}

// In the last two rows the server would accept the request, so the error can come only from the
// wallet's own state.
void TestWithdrawPage::refusalsShowTheWalletsError_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("wallet"); // "", "locked" or "busy"
    QTest::addColumn<QString>("bar");
    QTest::newRow("refused") << FakeReply::envelope(40001, "支付密码错误") << "" << "支付密码错误";
    // An empty message from the server falls back to a general text.
    QTest::newRow("refused without a message") << FakeReply::envelope(40001, "") << "" << "提现申请失败";
    QTest::newRow("locked wallet") << FakeReply::envelope(0, "ok") << "locked" << "钱包已锁定";
    QTest::newRow("busy wallet") << FakeReply::envelope(0, "ok") << "busy" << "操作进行中，请稍候";
}

void TestWithdrawPage::refusalsShowTheWalletsError()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, wallet);
    WithdrawFixture f;
    f.screen.backend.setRoute("POST", f.api(kWithdraw), reply);
    if (wallet == QLatin1String("locked")) {
        // The locked state has to be loaded into the wallet before the page opens; changing the
        // route alone would not do it.
        f.answerWallet("500", true);
        f.loadWallet();
    }
    // Declared outside the branch so that the pending transfer's result stays alive until the held
    // reply is released at the end.
    std::shared_ptr<std::optional<std::optional<TransferInfo>>> transfer;
    if (wallet == QLatin1String("busy")) {
        // Another money operation is under way.
        f.screen.backend.setRoute("POST", f.api("/wallet/transfer/send"), FakeReply::hung());
        transfer = started(f.screen.container.read(walletProvider)->transfer(QStringLiteral("654321"), QStringLiteral("u-bob"),
                                                                             std::nullopt, Money::fromHundredths(100)));
        // Waits until the transfer has reached the backend, so the wallet is surely busy when the
        // withdrawal is tried.
        QVERIFY(f.screen.backend.waitForRequests(f.api("/wallet/transfer/send")));
    }
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    // The password is asked for even when the wallet is locked or busy; the refusal comes after it
    // has been entered.
    QVERIFY(f.submit(QStringLiteral("123456")));
    QCOMPARE(f.shownBars.size(), 1);
    QTEST(f.shownBars.value(0), "bar");
    QCOMPARE(f.barRadii, QList<double>{10});
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(!f.closed());
    // A locked or busy wallet refuses before anything is sent. The refused rows do reach the
    // server.
    if (!wallet.isEmpty())
        QVERIFY(f.screen.backend.expectNoRequest(f.api(kWithdraw)));
    // The page stays as it was; another attempt asks for the password again.
    QCOMPARE(f.shown("withdrawField0"), QStringLiteral("张三"));
    QVERIFY(f.enabled("withdrawSubmitButton"));
    QVERIFY(f.submit());
    QVERIFY(f.model->payDialog()->opened());
    f.model->payDialog()->dismiss();
    f.screen.backend.releaseHung();
    f.settleReloads();
}

// Tries to start a second withdrawal at three points: by a double click, while the sheet is open,
// and while the request is on its way.
void TestWithdrawPage::oneWithdrawalPerIntent()
{
    WithdrawFixture f;
    f.screen.backend.setRoute("POST", f.api(kWithdraw), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    // A double click opens one sheet.
    QQuickItem *button = f.screen.find(QStringLiteral("withdrawSubmitButton"));
    // The mouse event goes to the window, so the button's centre is mapped to scene coordinates
    // first.
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseDClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, centre);
    f.screen.settle();
    QVERIFY(f.model->payDialog()->opened());
    // Called directly because the button is off by now; the view model has to ignore the call by
    // itself.
    f.model->_submit();
    QVERIFY(f.press("payKeypad", QStringLiteral("123456")));
    // Waits for the request alone: the reply is held, so there is no outcome to settle yet.
    QVERIFY(f.screen.backend.waitForRequests(f.api(kWithdraw)));
    f.screen.settle();
    QVERIFY(f.model->submitting());
    QVERIFY(f.visible("withdrawSubmitButtonSpinner"));
    f.model->_submit();
    f.screen.settle();
    QVERIFY(!f.model->payDialog()->opened());
    // The new answer is set before the release, so the held request ends in success instead of
    // hanging on.
    f.screen.backend.setRoute("POST", f.api(kWithdraw), FakeReply::envelope(0, "ok"));
    f.screen.backend.releaseHung();
    f.settleReloads();
    QCOMPARE(f.screen.backend.requestCount(f.api(kWithdraw)), 1);
    QCOMPARE(f.openDialogs(), QStringList{QStringLiteral("WithdrawSuccessDialog.qml")});
}

// Closes the page while its request is under way. The refusal that comes afterwards would show a
// bar on an open page, as refusalsShowTheWalletsError() checks; here there must be none, and no
// dialog either.
void TestWithdrawPage::replyAfterThePageWentShowsNothing()
{
    WithdrawFixture f;
    f.screen.backend.setRoute("POST", f.api(kWithdraw), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.fillBank());
    QVERIFY(f.submit());
    QVERIFY(f.press("payKeypad", QStringLiteral("123456")));
    QVERIFY(f.screen.backend.waitForRequests(f.api(kWithdraw)));
    f.model->close();
    f.screen.settle();
    QVERIFY(f.closed());
    f.screen.backend.setRoute("POST", f.api(kWithdraw), FakeReply::envelope(1, "余额不足"));
    f.screen.backend.releaseHung();
    f.settleReloads();
    QVERIFY(f.shownBars.isEmpty());
    QVERIFY(f.openDialogs().isEmpty());
}

// The class is declared in this source file, so the moc output has to be included below for its
// meta-object code to be compiled in.
QTEST_MAIN(TestWithdrawPage)
#include "tst_withdraw_page.moc"
