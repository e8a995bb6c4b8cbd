/*
 * Types and clicks on the forgotten-password page and checks what it then shows: filtered input,
 * messages, the countdown on the send button, and the ways back to /login. ForgotPageFixture puts
 * the router on the page's route, loads the page and finds its view model by object name. Tests
 * have to call load() first, because viewModel is null until it succeeds.
 */
#include <QtTest>

#include "features/auth/auth_page_fixture.h"
#include "features/auth/pages/forgot_password_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

struct ForgotPageFixture : AuthPageFixture
{
    bool load()
    {
        // The page is entered as a route of its own, so there is no page beneath it and going back
        // has to lead to /login.
        router->go(QStringLiteral("/forgot-password"));
        if (!screen.load(QStringLiteral("Lanmere.Auth"), QStringLiteral("ForgotPasswordPage")))
            return false;
        viewModel = screen.find<ForgotPasswordViewModel>(QStringLiteral("forgotPasswordViewModel"));
        return viewModel != nullptr;
    }

    ForgotPasswordViewModel *viewModel = nullptr;
};

} // namespace

class TestForgotPasswordPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedTextIsFiltered();
    void messagesAndCountdownShow();
    void backAndEnterWork();
};

void TestForgotPasswordPage::typedTextIsFiltered()
{
    ForgotPageFixture f;
    QVERIFY(f.load());
    f.screen.grabBothThemes(QStringLiteral("forgot_password_empty"));
    // Letter, dash and blank are dropped, which leaves the twelve digits 138001380001; the field
    // keeps the first eleven.
    QVERIFY(f.screen.type(QStringLiteral("phoneField"), QStringLiteral("138a-0013 80001")));
    QCOMPARE(f.shown("phoneField"), QStringLiteral("13800138000"));
    // The value does not change here, yet the field must still lose the typed 9.
    QVERIFY(f.screen.type(QStringLiteral("phoneField"), QStringLiteral("9")));
    QCOMPARE(f.shown("phoneField"), QStringLiteral("13800138000"));
    // Without the x there are seven digits, of which six are kept.
    QVERIFY(f.screen.type(QStringLiteral("codeField"), QStringLiteral("12x34567")));
    QCOMPARE(f.shown("codeField"), QStringLiteral("123456"));
    // 21 characters are typed and the X, being the last, is cut off.
    QVERIFY(f.screen.type(QStringLiteral("newPasswordField"), QStringLiteral("abcdefghij0123456789X")));
    QCOMPARE(f.viewModel->newPassword(), QStringLiteral("abcdefghij0123456789"));
    QVERIFY(f.screen.type(QStringLiteral("confirmPasswordField"), QStringLiteral("abc")));
    QCOMPARE(f.viewModel->confirmPassword(), QStringLiteral("abc"));
}

void TestForgotPasswordPage::messagesAndCountdownShow()
{
    ForgotPageFixture f;
    QVERIFY(f.load());
    QVERIFY(f.screen.click(QStringLiteral("resetButton")));
    QCOMPARE(f.shown("feedbackLineText"), QStringLiteral("请输入正确的手机号"));
    f.screen.grabBothThemes(QStringLiteral("forgot_password_error"));

    // A long refusal from the server wraps inside the form.
    f.answer("POST", "/auth/password/send-reset-code",
             FakeReply::envelope(1, "该手机号今日获取验证码的次数已经达到上限，请明天再试，或联系客服人员协助处理您的账号问题"));
    QVERIFY(f.screen.type(QStringLiteral("phoneField"), QStringLiteral("13800138000")));
    // Editing the phone number cleared the earlier error, so the text awaited below can only come
    // from the server.
    QVERIFY(f.shown("feedbackLineText").isEmpty());
    QVERIFY(f.screen.click(QStringLiteral("sendCodeButton")));
    QTRY_VERIFY(f.shown("feedbackLineText").startsWith(QStringLiteral("该手机号")));
    f.screen.settle();
    f.screen.grabBothThemes(QStringLiteral("forgot_password_long_error"));

    // Takes the place of the refusal. The button can be clicked again at once because a refused
    // request starts no countdown.
    f.answer("POST", "/auth/password/send-reset-code", FakeReply::envelope(0, "ok"));
    QVERIFY(f.screen.click(QStringLiteral("sendCodeButton")));
    QTRY_COMPARE(f.viewModel->countdownSeconds(), 60);
    f.screen.settle();
    QVERIFY(f.screen.findText(QStringLiteral("60s")));
    QVERIFY(!f.screen.find(QStringLiteral("sendCodeButton"))->isEnabled());
    QCOMPARE(f.shown("feedbackLineText"), QStringLiteral("验证码已发送"));
    f.screen.grabBothThemes(QStringLiteral("forgot_password_code_sent"));
    // One jump over the whole countdown must end it just as sixty single seconds would.
    f.screen.clock.advance(60s);
    f.screen.settle();
    QVERIFY(f.screen.findText(QStringLiteral("获取验证码")));
    QVERIFY(f.screen.find(QStringLiteral("sendCodeButton"))->isEnabled());
}

void TestForgotPasswordPage::backAndEnterWork()
{
    {
        // The block destroys the first page before the second one is built.
        ForgotPageFixture f;
        QVERIFY(f.load());
        // Enter on the last field runs the reset.
        QVERIFY(f.screen.type(QStringLiteral("confirmPasswordField"), QStringLiteral("x")));
        f.screen.key(Qt::Key_Return);
        // The phone field is empty, so the reset stops at its first check. This message shows that
        // Enter did start it.
        QCOMPARE(f.shown("feedbackLineText"), QStringLiteral("请输入正确的手机号"));
        QVERIFY(f.screen.click(QStringLiteral("backToLogin")));
        QCOMPARE(f.router->location(), QStringLiteral("/login"));
    }

    ForgotPageFixture g;
    QVERIFY(g.load());
    QVERIFY(g.screen.click(QStringLiteral("authBackButton")));
    QCOMPARE(g.router->location(), QStringLiteral("/login"));
}

QTEST_MAIN(TestForgotPasswordPage)
#include "tst_forgot_password_page.moc"
