/*
 * Checks the logic behind the forgotten-password page without loading the page. ForgotFixture
 * hands the container to a view model of its own, and the tests call its setters, sendCode(),
 * submit() and goBack() directly. They follow the input from filtering through the checks before a
 * request to the reply, which starts the countdown or closes the page and hands the user name to
 * whoever pushed it. Countdown and closing delay run on the test clock; replies arrive through the
 * event loop and have to be waited for.
 */
#include <QtTest>

#include "features/auth/auth_page_fixture.h"
#include "features/auth/pages/forgot_password_view_model.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const char *const kSendPath = "/auth/password/send-reset-code";
const char *const kResetPath = "/auth/password/reset-by-code";

struct ForgotFixture : AuthPageFixture
{
    ForgotFixture() { viewModel.setContainer(screen.container); }

    // Goes through the setters, so their filters apply: a phone number given with blanks around it
    // is stored as digits only.
    void fill(const char *phone, const char *code, const char *password, const char *confirm)
    {
        viewModel.setPhone(heapText(phone));
        viewModel.setCode(heapText(code));
        viewModel.setNewPassword(heapText(password));
        viewModel.setConfirmPassword(heapText(confirm));
    }

    // A member of the derived fixture, so it is destroyed before the screen and router of the base
    // class that it works with.
    ForgotPasswordViewModel viewModel;
};

} // namespace

class TestForgotPasswordViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldsKeepWhatTheyTake();
    void checksInOrder_data();
    void checksInOrder();
    void codeRequestCountsDown();
    void failedCodeRequestStartsNoCountdown();
    void resetHandsTheUserNameBack_data();
    void resetHandsTheUserNameBack();
    void openedAsARouteGoesToLogin();
};

void TestForgotPasswordViewModel::fieldsKeepWhatTheyTake()
{
    ForgotFixture f;
    // Counts signals, not changes: the second setPhone() below leaves the same eleven digits and
    // must signal all the same.
    QSignalSpy phoneShown(&f.viewModel, &ForgotPasswordViewModel::phoneChanged);
    f.viewModel.setPhone(heapText("138 0013-8000x"));
    QCOMPARE(f.viewModel.phone(), QStringLiteral("13800138000"));
    f.viewModel.setPhone(heapText("138001380001"));
    QCOMPARE(f.viewModel.phone(), QStringLiteral("13800138000"));
    // The refused twelfth digit is signalled so the field drops it.
    QCOMPARE(phoneShown.size(), 2);
    f.viewModel.setCode(heapText("12a34567"));
    QCOMPARE(f.viewModel.code(), QStringLiteral("123456"));
    // The leading blank counts as a character: the blank and the letters a to s make up the 20
    // that are kept.
    f.viewModel.setNewPassword(heapText(" abcdefghijklmnopqrstu"));
    QCOMPARE(f.viewModel.newPassword(), QStringLiteral(" abcdefghijklmnopqrs"));
    // The limit counts characters, not bytes. In UTF-8 each of these would take three.
    f.viewModel.setConfirmPassword(QString(21, u'密'));
    QCOMPARE(f.viewModel.confirmPassword(), QString(20, u'密'));
}

// Each row has one wrong field on the path it takes, so the message names the check that stopped
// it. The send rows leave the other fields empty, as sendCode() looks at the phone number alone.
void TestForgotPasswordViewModel::checksInOrder_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("fromSend");
    QTest::addColumn<QString>("message");
    QTest::newRow("ten digits, send") << "1380013800" << "" << "" << "" << true << "请输入正确的手机号";
    QTest::newRow("ten digits, submit") << "1380013800" << "1234" << "secret" << "secret" << false << "请输入正确的手机号";
    QTest::newRow("first digit 2, send") << "23800138000" << "" << "" << "" << true << "请输入正确的手机号";
    QTest::newRow("first digit 2, submit") << "23800138000" << "1234" << "secret" << "secret" << false
                                           << "请输入正确的手机号";
    QTest::newRow("three-digit code") << "13800138000" << "123" << "secret" << "secret" << false << "请输入短信验证码";
    // Five characters in both fields, one short of the minimum of six, so only the length is at
    // fault.
    QTest::newRow("five characters") << "13800138000" << "1234" << "12345" << "12345" << false << "新密码需要6-20位";
    // The passwords are compared as typed; trimming them would make these two equal.
    QTest::newRow("trailing blank") << "13800138000" << "1234" << "secret" << "secret " << false << "两次输入的密码不一致";
}

void TestForgotPasswordViewModel::checksInOrder()
{
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(bool, fromSend);
    QFETCH(QString, message);
    ForgotFixture f;
    // The byte arrays from toUtf8() last until the end of this statement, which is long enough
    // because fill() copies the text through heapText() before it returns.
    f.fill(phone.toUtf8(), code.toUtf8(), password.toUtf8(), confirm.toUtf8());
    fromSend ? f.viewModel.sendCode() : f.viewModel.submit();
    QCOMPARE(f.viewModel.error(), message);
    // A failed check gives one heavy tap, while a reset that goes ahead gives a medium one.
    QCOMPARE(f.haptics.calls, QStringList{"heavy"});
    // The next edit clears it.
    f.viewModel.setCode(heapText("9"));
    // The edit was made in the code field, so the error goes even in rows where the phone number
    // was the wrong one.
    QVERIFY(f.viewModel.error().isEmpty());
    QCOMPARE(f.requestCount(kSendPath) + f.requestCount(kResetPath), 0);
}

void TestForgotPasswordViewModel::codeRequestCountsDown()
{
    ForgotFixture f;
    f.answer("POST", kSendPath, FakeReply::envelope(0, "ok"));
    f.viewModel.setPhone(heapText(" 13800138000"));
    f.viewModel.sendCode();
    // Set before sendCode() returns, so a second click cannot send another request while the first
    // is under way.
    QVERIFY(f.viewModel.sendingCode());
    QVERIFY(!f.viewModel.canSendCode());
    QTRY_VERIFY(!f.viewModel.sendingCode());
    QCOMPARE(f.textOf(f.body(kSendPath).at("phone")), QStringLiteral("13800138000"));
    QCOMPARE(f.viewModel.sendButtonText(), QStringLiteral("60s"));
    QCOMPARE(f.viewModel.notice(), QStringLiteral("验证码已发送"));
    QVERIFY(f.viewModel.error().isEmpty());
    QStringList shown;
    // The text is read before the clock moves: pass 0 sees "60s", pass 1 "59s" and the last pass
    // "1s". The sixtieth step then ends the countdown.
    for (int second = 0; second < 60; ++second) {
        shown.append(f.viewModel.sendButtonText());
        f.screen.clock.advance(1s);
    }
    QCOMPARE(shown.first(), QStringLiteral("60s"));
    QCOMPARE(shown.at(1), QStringLiteral("59s"));
    QCOMPARE(shown.last(), QStringLiteral("1s"));
    QCOMPARE(f.viewModel.sendButtonText(), QStringLiteral("获取验证码"));
    QVERIFY(f.viewModel.canSendCode());
    // A second request restarts it.
    f.viewModel.sendCode();
    QTRY_COMPARE(f.viewModel.countdownSeconds(), 60);
}

// None of the three failures may start the countdown, so the user can try again at once.
void TestForgotPasswordViewModel::failedCodeRequestStartsNoCountdown()
{
    ForgotFixture f;
    f.answer("POST", kSendPath, FakeReply::envelope(1, "请求过于频繁"));
    f.viewModel.setPhone(heapText("13800138000"));
    f.viewModel.sendCode();
    QTRY_COMPARE(f.viewModel.error(), QStringLiteral("请求过于频繁"));
    QCOMPARE(f.viewModel.countdownSeconds(), 0);
    QVERIFY(f.viewModel.canSendCode());
    // A refusal without a text, and a request that fails on the way.
    f.answer("POST", kSendPath, FakeReply::envelope(2, ""));
    f.viewModel.sendCode();
    QTRY_COMPARE(f.viewModel.error(), QStringLiteral("操作失败"));
    // A failure on the way shows the client's text for it.
    f.answer("POST", kSendPath, FakeReply::raw("not json", "text/plain", 502));
    f.viewModel.sendCode();
    QTRY_VERIFY(!f.viewModel.sendingCode());
    QVERIFY(!f.viewModel.error().isEmpty());
    // The client's wording is not fixed here, only that it differs from the line used for a
    // refusal without a text.
    QVERIFY(f.viewModel.error() != QStringLiteral("操作失败"));
    QCOMPARE(f.viewModel.countdownSeconds(), 0);
    QVERIFY(f.viewModel.canSendCode());
}

// The user name is trimmed and read in its text form, so the number 12345 becomes "12345". A blank
// or absent name gives the general message and an empty result map, not a map with an empty name.
void TestForgotPasswordViewModel::resetHandsTheUserNameBack_data()
{
    QTest::addColumn<QString>("data"); // the reply's data as JSON
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariantMap>("result");
    QTest::newRow("user name") << R"({"username":" alice "})" << "密码已重置，账号：alice"
                               << QVariantMap{{"username", "alice"}};
    QTest::newRow("numeric user name") << R"({"username":12345})" << "密码已重置，账号：12345"
                                       << QVariantMap{{"username", "12345"}};
    QTest::newRow("blank user name") << R"({"username":"  "})" << "密码已重置，请重新登录" << QVariantMap{};
    // The quotes belong to the JSON, so the reply's data is the string "done".
    QTest::newRow("data not an object") << R"("done")" << "密码已重置，请重新登录" << QVariantMap{};
    QTest::newRow("no data") << "null" << "密码已重置，请重新登录" << QVariantMap{};
}

void TestForgotPasswordViewModel::resetHandsTheUserNameBack()
{
    QFETCH(QString, data);
    QFETCH(QString, message);
    QFETCH(QVariantMap, result);
    ForgotFixture f;
    f.answer("POST", kResetPath, FakeReply::envelope(0, "ok", boost::json::parse(data.toStdString())));
    // Empty as long as the page is open. Once it closes, the optional holds the result, even if
    // that is an invalid QVariant. Shared, so that the coroutine and the test both keep it alive.
    auto closed = std::make_shared<std::optional<QVariant>>();
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine, while captures would be gone with the temporary lambda at the end of this
    // statement.
    [](std::shared_ptr<AppRouter> router, std::shared_ptr<std::optional<QVariant>> into) -> QCoro::Task<> {
        QCoro::Task<QVariant> pushed = router->push(QStringLiteral("/forgot-password"));
        *into = co_await std::move(pushed);
    }(f.router, closed);
    QCOMPARE(f.topPage(), QStringLiteral("ForgotPasswordPage"));

    // Phone number and code lose their blanks before they are sent, but those of the password
    // belong to it and are sent as typed.
    f.fill(" 13800138000 ", " 1234 ", " pass word ", " pass word ");
    f.viewModel.submit();
    QCOMPARE(f.haptics.calls, QStringList{"medium"});
    QVERIFY(f.viewModel.busy());
    QTRY_VERIFY(!f.viewModel.busy());
    const boost::json::object sent = f.body(kResetPath);
    QCOMPARE(f.textOf(sent.at("phone")), QStringLiteral("13800138000"));
    QCOMPARE(f.textOf(sent.at("code")), QStringLiteral("1234"));
    QCOMPARE(f.textOf(sent.at("new_password")), QStringLiteral(" pass word "));
    QCOMPARE(f.viewModel.notice(), message);
    QVERIFY(f.viewModel.error().isEmpty());

    // 1199 ms and then 1 ms pin the closing to 1200 ms after the reply.
    f.screen.clock.advance(1199ms);
    QCOMPARE(f.topPage(), QStringLiteral("ForgotPasswordPage"));
    f.screen.clock.advance(1ms);
    QCOMPARE(f.topPage(), QStringLiteral("LoginPage"));
    // The waiting coroutine may resume only through the event loop, after the page has already
    // closed.
    QTRY_VERIFY(closed->has_value());
    QCOMPARE(closed->value().toMap(), result);
}

// Entered with go(), the page has nothing beneath it to return to, so both going back and a
// finished reset must lead to /login. Pushed above the sign-in page, it is closed instead.
void TestForgotPasswordViewModel::openedAsARouteGoesToLogin()
{
    for (const int way : {0, 1}) {
        ForgotFixture f;
        f.router->go(QStringLiteral("/forgot-password"));
        QVERIFY(!f.router->canPop());
        if (way == 0) {
            f.viewModel.goBack(); // the header's back and "返回登录" alike
        } else {
            f.answer("POST", kResetPath, FakeReply::envelope(0, "ok", boost::json::object{{"username", "alice"}}));
            f.fill("13800138000", "1234", "secret", "secret");
            f.viewModel.submit();
            QTRY_VERIFY(!f.viewModel.busy());
            f.screen.clock.advance(1200ms);
        }
        QCOMPARE(f.router->location(), QStringLiteral("/login"));
    }
    // Pushed above the sign-in page: back closes it without a result.
    ForgotFixture f;
    auto closed = std::make_shared<std::optional<QVariant>>();
    [](std::shared_ptr<AppRouter> router, std::shared_ptr<std::optional<QVariant>> into) -> QCoro::Task<> {
        QCoro::Task<QVariant> pushed = router->push(QStringLiteral("/forgot-password"));
        *into = co_await std::move(pushed);
    }(f.router, closed);
    f.viewModel.goBack();
    QTRY_VERIFY(closed->has_value());
    // Going back hands over an invalid QVariant, so the caller can tell it from a result with a
    // user name.
    QVERIFY(!closed->value().isValid());
    QCOMPARE(f.topPage(), QStringLiteral("LoginPage"));
}

QTEST_MAIN(TestForgotPasswordViewModel)
#include "tst_forgot_password_view_model.moc"
