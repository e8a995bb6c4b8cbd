/*
 * Takes the registration page through its two steps, account and profile, against scripted replies
 * and a test-controlled clock. The fixture scripts the settings, routes to the page and finds its
 * view model, so load() must succeed before viewModel is used. The first test types into the
 * account step and follows the delayed name check. The second fills that step through the view
 * model, then covers the profile step's checks, its picture and the way back.
 */
#include <QtTest>

#include "features/auth/auth_page_fixture.h"
#include "features/auth/pages/register_view_model.h"
#include "support/heap_text.h"
#include "support/png_bytes.h"

#include <QTemporaryDir>

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Adds the registration page's view model to the shared fixture; the pointer belongs to the loaded
// page and is not deleted here.
struct RegisterPageFixture : AuthPageFixture
{
    bool load()
    {
        // Set before the page loads, so that its settings request finds this answer; it makes the
        // invite code mandatory, which profileStep relies on.
        answer("GET", "/app/settings", FakeReply::envelope(0, "ok", boost::json::object{{"require_invite_code", true}}));
        router->go(QStringLiteral("/register"));
        if (!screen.load(QStringLiteral("Lanmere.Auth"), QStringLiteral("RegisterPage")))
            return false;
        viewModel = screen.find<RegisterViewModel>(QStringLiteral("registerViewModel"));
        return viewModel != nullptr;
    }

    RegisterViewModel *viewModel = nullptr;
};

} // namespace

class TestRegisterPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void accountStep();
    void profileStep();
};

void TestRegisterPage::accountStep()
{
    RegisterPageFixture f;
    QVERIFY(f.load());
    // The first dot is already checked; the second shows its number.
    QVERIFY(f.visible("stepCheck0"));
    QVERIFY(f.visible("stepNumber1"));
    QVERIFY(!f.visible("stepCheck1"));
    f.screen.grabBothThemes(QStringLiteral("register_account_empty"));

    // The field drops the hyphen, the blank and the Chinese character as they are typed, leaving
    // "abcd_1".
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("ab-c d中_1")));
    QCOMPARE(f.shown("usernameField"), QStringLiteral("abcd_1"));
    QVERIFY(!f.visible("usernameChecking"));
    // The name check starts only after 500 ms of test time, so this route is set in time although
    // the name is already typed. The extra 100 ms keep the reply out long enough to see the
    // checking mark.
    f.answer("POST", "/auth/check-username",
             FakeReply::envelope(0, "ok", boost::json::object{{"available", false}}).after(100ms));
    f.screen.clock.advance(500ms);
    f.screen.settle();
    QVERIFY(f.visible("usernameChecking"));
    f.screen.clock.advance(100ms);
    QTRY_VERIFY(f.visible("usernameTaken"));
    QVERIFY(f.screen.click(QStringLiteral("nextButton")));
    QCOMPARE(f.shown("accountErrorText"), QStringLiteral("该用户名已被使用"));
    f.screen.grabBothThemes(QStringLiteral("register_account_error"));

    // Replaces the earlier answer before the name changes, so the next check finds the new name
    // free.
    f.answer("POST", "/auth/check-username", FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}));
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("abcdefghij0123456789")));
    QCOMPARE(f.shown("usernameField").size(), 20);
    // Typing a new name also removes the error left by the refused step.
    QVERIFY(f.shown("accountErrorText").isEmpty());
    f.screen.clock.advance(500ms);
    QTRY_VERIFY(f.visible("usernameAvailable"));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret")));
    QVERIFY(f.screen.type(QStringLiteral("confirmPasswordField"), QStringLiteral("secret")));
    f.screen.grabBothThemes(QStringLiteral("register_account_filled"));
    f.screen.key(Qt::Key_Return); // Enter on the last field is "下一步"
    QCOMPARE(f.viewModel->currentStep(), 1);
}

// Enters the account data through the view model, since typing is covered above, and spends its
// checks on the profile step.
void TestRegisterPage::profileStep()
{
    RegisterPageFixture f;
    QVERIFY(f.load());
    f.viewModel->setUsername(heapText("newbie"));
    f.viewModel->setPassword(heapText("secret"));
    f.viewModel->setConfirmPassword(heapText("secret"));
    f.screen.clock.advance(500ms); // the check fails against the unscripted server: unknown
    // A failed check leaves the status at None, and the click below still moves on: an unknown
    // name does not block the step, unlike a taken one.
    QTRY_VERIFY(f.viewModel->usernameStatus() == RegisterViewModel::UsernameStatus::None);
    QVERIFY(f.screen.click(QStringLiteral("nextButton")));
    f.screen.settle();
    QCOMPARE(f.viewModel->currentStep(), 1);
    QVERIFY(f.visible("stepCheck0") && f.visible("stepCheck1"));
    QCOMPARE(f.screen.find(QStringLiteral("stepConnector"))->property("color").value<QColor>(),
             QColor::fromRgba(0xFF6366F1));
    QVERIFY(f.visible("letterAvatar"));
    QTRY_COMPARE(f.screen.find(QStringLiteral("inviteCodeField"))->property("placeholderText").toString(),
                 QStringLiteral("总机号码（必填）"));
    f.screen.grabBothThemes(QStringLiteral("register_profile_empty"));

    // Two things are missing, the agreement and the invite code; the agreement is reported first,
    // and the code only after the box is ticked.
    QVERIFY(f.screen.click(QStringLiteral("registerButton")));
    QCOMPARE(f.shown("profileErrorText"), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    // Sixty characters are typed and fifty are kept.
    QVERIFY(f.screen.type(QStringLiteral("nicknameField"), QString(60, u'长')));
    QCOMPARE(f.viewModel->nickname().size(), 50);
    QVERIFY(f.screen.click(QStringLiteral("agreementBox")));
    QVERIFY(f.viewModel->agreedToTerms());
    QVERIFY(f.screen.click(QStringLiteral("registerButton")));
    QCOMPARE(f.shown("profileErrorText"), QStringLiteral("当前注册必须填写邀请码"));
    f.screen.grabBothThemes(QStringLiteral("register_profile_error"));

    // A picked picture replaces the letter avatar.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("me.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(QColor(0xF5, 0x9E, 0x0B), QSize(64, 64)));
    // Closing writes out buffered data, so the picture is complete on disk before the view model
    // reads it.
    file.close();
    f.viewModel->pickAvatar(QUrl::fromLocalFile(picture));
    f.screen.settle();
    QVERIFY(f.visible("pickedAvatar"));
    QVERIFY(!f.visible("letterAvatar"));
    f.screen.grabBothThemes(QStringLiteral("register_profile_picture"));

    // The title links open the agreement and leave the box alone.
    QVERIFY(f.screen.click(QStringLiteral("userAgreementLink")));
    QCOMPARE(f.topPage(), QStringLiteral("AgreementPage"));
    QVERIFY(f.viewModel->agreedToTerms());

    // Back to the account step with everything kept.
    QVERIFY(f.screen.click(QStringLiteral("authBackButton")));
    QCOMPARE(f.viewModel->currentStep(), 0);
    f.screen.settle();
    QCOMPARE(f.shown("usernameField"), QStringLiteral("newbie"));
    // Both steps show the same error, so the message raised on the profile step is still there
    // after going back.
    QCOMPARE(f.shown("accountErrorText"), QStringLiteral("当前注册必须填写邀请码"));
}

QTEST_MAIN(TestRegisterPage)
#include "tst_register_page.moc"
