/*
 * Runs a two-step registration view model against a scripted backend and a clock that moves only
 * when a test advances it. Step 0 takes the account (user name, password, confirmation) and step 1
 * the profile (nickname, invite code, agreement, picture). A typed name is checked by request once
 * typing pauses, nextStep() judges the account, and registerAccount() sends the profile, signs the
 * user in and leaves for /home. Replies have to be scripted before the request that needs them,
 * and the clock advanced before a name check can go out.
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

using Status = RegisterViewModel::UsernameStatus;

const char *const kCheckPath = "/auth/check-username";
const char *const kRegisterPath = "/auth/register";
const char *const kSettingsPath = "/app/settings";
const char *const kUploadPath = "/upload/avatar";
const char *const kUserMePath = "/user/me";

// The data of a complete registration reply: a token and the user it belongs to. The avatar test
// also takes the "user" part alone as the answer to the later profile read.
boost::json::object newSession(const char *uuid)
{
    return {{"token", "tok-new"},
            {"user", boost::json::object{{"id", 9}, {"uuid", uuid}, {"username", "newbie"}, {"nickname", "新人"},
                                         {"created_at", "2026-03-01T10:00:00Z"}}}};
}

struct RegisterFixture : AuthPageFixture
{
    explicit RegisterFixture(bool requireInviteCode = false)
    {
        // Scripted before setContainer(), because the view model asks for the settings without
        // being told to: registrationChecks() only waits for the flag to turn true.
        answer("GET", kSettingsPath, FakeReply::envelope(0, "ok", boost::json::object{{"require_invite_code", requireInviteCode}}));
        router->go(QStringLiteral("/register"));
        viewModel.setContainer(screen.container);
    }

    // The user name typed and its availability answered (nothing for a failed check).
    void typeName(const char *name, FakeReply availability)
    {
        answer("POST", kCheckPath, std::move(availability));
        // Counted before the name is typed, so the wait below looks for this name's request and
        // not for one left from an earlier call in the same test.
        const qsizetype before = requestCount(kCheckPath);
        viewModel.setUsername(heapText(name));
        // Half a second without a change is what lets the check go out; without this step no
        // request would ever arrive.
        screen.clock.advance(500ms);
        // Both conditions are needed. The status is not Checking before the check starts either,
        // so only the raised count shows that the request went out, and only then does leaving
        // Checking mean that its answer was handled. A time-out merely warns, and the test's own
        // comparisons have to show the failure.
        if (!QTest::qWaitFor([&] {
                return requestCount(kCheckPath) > before && viewModel.usernameStatus() != Status::Checking;
            }))
            qWarning("no availability answer");
    }

    void fillAccount(const char *password = "secret", const char *confirm = "secret")
    {
        viewModel.setPassword(heapText(password));
        viewModel.setConfirmPassword(heapText(confirm));
    }

    // On the profile step with a free name.
    void toProfile()
    {
        // The outcome of nextStep() is not checked here; a test that builds on it compares
        // currentStep() itself.
        typeName("newbie", FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}));
        fillAccount();
        viewModel.nextStep();
    }

    // Belongs to the derived struct, so it is destroyed before the base's members, among them the
    // container it was given.
    RegisterViewModel viewModel;
};

} // namespace

// Each test, and each row of a data-driven one, builds its own fixture, so typed text, request
// counts and recorded haptics start empty.
class TestRegisterViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldsKeepWhatTheyTake();
    void availabilityIsCheckedAfterTheLastChange();
    void lateAnswerForAnOlderNameIsDropped();
    void accountStepChecks_data();
    void accountStepChecks();
    void profileErrorStaysUntilAClearingFieldChanges();
    void registrationChecks();
    void inviteCodeIsSentTrimmedOrNotAtAll_data();
    void inviteCodeIsSentTrimmedOrNotAtAll();
    void refusedOrMalformedRegistrationStaysOnTheProfileStep();
    void backAndLoginLinks();
    void pickedAvatarFollowsTheNewAccount_data();
    void pickedAvatarFollowsTheNewAccount();
};

void TestRegisterViewModel::fieldsKeepWhatTheyTake()
{
    RegisterFixture f;
    // Letters, digits and the underscore stay; the hyphen, the blank and 中 are dropped, which
    // leaves "abcde_9".
    f.viewModel.setUsername(heapText("ab-c d中e_9"));
    QCOMPARE(f.viewModel.username(), QStringLiteral("abcde_9"));
    // 21 characters go in and the last one, "x", is cut: a user name holds 20, as do both password
    // fields below.
    f.viewModel.setUsername(heapText("abcdefghij0123456789x"));
    QCOMPARE(f.viewModel.username(), QStringLiteral("abcdefghij0123456789"));
    f.viewModel.setPassword(heapText("123456789012345678901"));
    QCOMPARE(f.viewModel.password(), QStringLiteral("12345678901234567890"));
    f.viewModel.setConfirmPassword(heapText("123456789012345678901"));
    QCOMPARE(f.viewModel.confirmPassword().size(), 20);
    // The nickname is cut from 51 to 50 characters, while an invite code of 80 is kept whole.
    f.viewModel.setNickname(QString(51, u'名'));
    QCOMPARE(f.viewModel.nickname().size(), 50);
    f.viewModel.setInviteCode(QString(80, u'7'));
    QCOMPARE(f.viewModel.inviteCode().size(), 80);
    QCOMPARE(f.viewModel.avatarName(), QString(50, u'名'));
    // The avatar's name follows the nickname, and "?" takes its place when there is none.
    f.viewModel.setNickname(QString());
    QCOMPARE(f.viewModel.avatarName(), QStringLiteral("?"));
}

void TestRegisterViewModel::availabilityIsCheckedAfterTheLastChange()
{
    RegisterFixture f;
    // The answer falls due 100 ms after the request, which leaves room to see the Checking status
    // in between.
    f.answer("POST", kCheckPath, FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}).after(100ms));
    f.viewModel.setUsername(heapText("ab"));
    // Two characters are below the minimum of three, so even a full second of quiet starts no
    // check. The total of one request further down confirms it.
    f.screen.clock.advance(1s);
    QCOMPARE(f.viewModel.usernameStatus(), Status::None);
    f.viewModel.setUsername(heapText("abc"));
    f.screen.clock.advance(300ms);
    // Typed 300 ms after "abc", this starts the pause again. 499 ms later, 799 ms after "abc", the
    // status is still None, and one more millisecond starts the check, for "abcd" alone.
    f.viewModel.setUsername(heapText("abcd"));
    f.screen.clock.advance(499ms);
    QCOMPARE(f.viewModel.usernameStatus(), Status::None);
    f.screen.clock.advance(1ms);
    QCOMPARE(f.viewModel.usernameStatus(), Status::Checking);
    // The request needs the event loop to reach the backend, so it is polled for before the clock
    // moves on to the answer.
    QTRY_COMPARE(f.requestCount(kCheckPath), 1);
    QCOMPARE(f.textOf(f.body(kCheckPath).at("username")), QStringLiteral("abcd"));
    f.screen.clock.advance(100ms);
    QTRY_COMPARE(f.viewModel.usernameStatus(), Status::Available);
    // Five quiet seconds must not repeat a check that has been answered.
    f.screen.clock.advance(5s);
    QCOMPARE(f.requestCount(kCheckPath), 1);
    // Back under three characters: no icon.
    f.viewModel.setUsername(heapText("ab"));
    QCOMPARE(f.viewModel.usernameStatus(), Status::None);
}

void TestRegisterViewModel::lateAnswerForAnOlderNameIsDropped()
{
    RegisterFixture f;
    // The answer depends on the name in the request: "taken" is refused and "taken2" is free. An
    // old answer applied to the new name would therefore show as a wrong status.
    f.screen.backend.setRoute("POST", f.apiPath(kCheckPath), [](const RecordedRequest &request) {
        const bool free = request.json->at("username").as_string() != "taken";
        return FakeReply::envelope(0, "ok", boost::json::object{{"available", free}}).after(100ms);
    });
    f.viewModel.setUsername(heapText("taken"));
    f.screen.clock.advance(500ms);
    QTRY_COMPARE(f.requestCount(kCheckPath), 1);
    QCOMPARE(f.viewModel.usernameStatus(), Status::Checking);
    // A change takes the status back to None at once, although the request for "taken" is still
    // open.
    f.viewModel.setUsername(heapText("taken2"));
    QCOMPARE(f.viewModel.usernameStatus(), Status::None);
    // 100 ms and 400 ms add up to the 500 ms pause after "taken2", so the older answer falls due
    // in the middle of the new name's wait. The second request and the Checking status show that
    // it changed nothing.
    f.screen.clock.advance(100ms); // "taken" is answered: taken
    f.screen.clock.advance(400ms);
    QTRY_COMPARE(f.requestCount(kCheckPath), 2);
    QCOMPARE(f.viewModel.usernameStatus(), Status::Checking);
    f.viewModel.nextStep();
    QCOMPARE(f.viewModel.error(), QStringLiteral("正在检查用户名可用性..."));
    f.screen.clock.advance(100ms);
    QTRY_COMPARE(f.viewModel.usernameStatus(), Status::Available);
    f.fillAccount();
    f.viewModel.nextStep();
    // No error and step 1 together show that neither the refusal of "taken" nor the earlier
    // checking message still holds the user back.
    QCOMPARE(f.viewModel.error(), QString());
    QCOMPARE(f.viewModel.currentStep(), 1);
}

void TestRegisterViewModel::accountStepChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("availability"); // the data of the check's reply; "slow" for no reply yet
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("error"); // empty: the step passes
    QTest::newRow("no name") << "" << "" << "secret" << "secret" << "请输入用户名";
    QTest::newRow("two characters") << "ab" << "" << "secret" << "secret" << "用户名至少3位";
    QTest::newRow("still checking") << "newbie" << "slow" << "secret" << "secret" << "正在检查用户名可用性...";
    // The server's own message is shown when the reply has one; the next row has none and gets the
    // fixed text.
    QTest::newRow("taken with a message") << "newbie" << R"({"available":false,"message":"换一个吧"})" << "secret"
                                          << "secret" << "换一个吧";
    QTest::newRow("taken") << "newbie" << R"({"available":false})" << "secret" << "secret" << "该用户名已被使用";
    // Only a JSON true counts as free. The text "true" is treated like a refusal.
    QTest::newRow("available as text") << "newbie" << R"({"available":"true"})" << "secret" << "secret"
                                       << "该用户名已被使用";
    // A check that failed does not stop the user, since the registration itself can still refuse
    // the name.
    QTest::newRow("failed check") << "newbie" << "error" << "secret" << "secret" << "";
    QTest::newRow("no password") << "newbie" << R"({"available":true})" << "" << "" << "请输入密码";
    QTest::newRow("five characters") << "newbie" << R"({"available":true})" << "12345" << "12345" << "密码至少6位";
    // Passwords are measured as typed: six blanks are six characters and pass.
    QTest::newRow("six blanks") << "newbie" << R"({"available":true})" << "      " << "      " << "";
    // The two differ only in the case of the last letter, so the comparison has to be
    // case-sensitive.
    QTest::newRow("confirmation differs") << "newbie" << R"({"available":true})" << "secret" << "secreT"
                                          << "两次输入的密码不一致";
}

void TestRegisterViewModel::accountStepChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, availability);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, error);
    RegisterFixture f;
    if (availability == QLatin1String("slow")) {
        // The clock stays where it is, so the 500 ms pause is still running and the request has
        // not gone out yet. nextStep() has to give the checking message in this phase too, when
        // the status is still None.
        f.answer("POST", kCheckPath, FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}).after(1h));
        f.viewModel.setUsername(heapText(name.toUtf8()));
    } else if (availability == QLatin1String("error")) {
        // A code other than 0 makes the check fail, unlike a successful reply that says the name
        // is taken.
        f.typeName(name.toUtf8(), FakeReply::envelope(1, "busy"));
    } else if (!availability.isEmpty()) {
        f.typeName(name.toUtf8(), FakeReply::envelope(0, "ok", boost::json::parse(availability.toStdString())));
    } else {
        // An empty or two-character name is never sent for checking, so there is no answer to
        // script or wait for.
        f.viewModel.setUsername(heapText(name.toUtf8()));
    }
    f.fillAccount(password.toUtf8(), confirm.toUtf8());
    f.viewModel.nextStep();
    QCOMPARE(f.viewModel.error(), error);
    QCOMPARE(f.viewModel.currentStep(), error.isEmpty() ? 1 : 0);
    // Exactly one haptic per press of next: medium when the step passes, heavy when it is refused.
    // Typing adds none, or the list would be longer.
    QCOMPARE(f.haptics.calls, QStringList{error.isEmpty() ? "medium" : "heavy"});
}

void TestRegisterViewModel::profileErrorStaysUntilAClearingFieldChanges()
{
    RegisterFixture f;
    f.toProfile();
    QCOMPARE(f.viewModel.currentStep(), 1);
    // The agreement is not ticked yet, so this is refused and leaves the message that the rest of
    // the test follows, even back to the account step.
    f.viewModel.registerAccount();
    QCOMPARE(f.viewModel.error(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    f.viewModel.goBack();
    QCOMPARE(f.viewModel.currentStep(), 0);
    QCOMPARE(f.viewModel.error(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    // Neither the invite code nor the agreement clears the message, not even ticking the very box
    // it asks for.
    f.viewModel.setInviteCode(heapText("A1"));
    f.viewModel.setAgreedToTerms(true);
    QCOMPARE(f.viewModel.error(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    // Any change to the confirmation clears it. "secret!" no longer matches the password, yet the
    // error stays empty, because a mismatch is reported by nextStep() and not while typing.
    f.viewModel.setConfirmPassword(heapText("secret!"));
    QCOMPARE(f.viewModel.error(), QString());
}

void TestRegisterViewModel::registrationChecks()
{
    RegisterFixture f(true);
    // The settings arrive by request, so the flag starts out false and has to be polled for before
    // the hint is compared.
    QTRY_VERIFY(f.viewModel.requireInviteCode());
    QCOMPARE(f.viewModel.inviteCodeHint(), QStringLiteral("总机号码（必填）"));
    f.toProfile();
    // Unticked and no nickname: only the agreement is named.
    f.viewModel.registerAccount();
    QCOMPARE(f.viewModel.error(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    f.viewModel.setAgreedToTerms(true);
    // The checks run in a fixed order, agreement, nickname, invite code, and each press names only
    // the first one that fails.
    f.viewModel.registerAccount();
    QCOMPARE(f.viewModel.error(), QStringLiteral("请输入昵称"));
    // Two blanks pass as a nickname, while an invite code of blanks counts as missing. The error
    // therefore moves on to the invite code.
    f.viewModel.setNickname(heapText("  "));
    f.viewModel.setInviteCode(heapText("   "));
    f.viewModel.registerAccount();
    QCOMPARE(f.viewModel.error(), QStringLiteral("当前注册必须填写邀请码"));
    // None of the refused presses may have reached the server.
    QCOMPARE(f.requestCount(kRegisterPath), 0);
}

void TestRegisterViewModel::inviteCodeIsSentTrimmedOrNotAtAll_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // empty: no "invite_code"
    // A code of nothing but blanks leaves the key out of the request altogether instead of sending
    // an empty text.
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("with blanks round it") << " X1 " << "X1";
}

void TestRegisterViewModel::inviteCodeIsSentTrimmedOrNotAtAll()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    RegisterFixture f;
    f.answer("POST", kRegisterPath, FakeReply::envelope(0, "ok", newSession("u-new")));
    f.toProfile();
    QCOMPARE(f.viewModel.inviteCodeHint(), QStringLiteral("总机号码（选填）"));
    f.viewModel.setNickname(heapText(" 新人 "));
    f.viewModel.setInviteCode(heapText(typed.toUtf8()));
    f.viewModel.setAgreedToTerms(true);
    f.viewModel.registerAccount();
    // Busy is set before registerAccount() returns, with no turn of the event loop in between.
    QVERIFY(f.viewModel.busy());
    QTRY_COMPARE(f.router->location(), QStringLiteral("/home"));
    QVERIFY(!f.viewModel.busy());
    const boost::json::object body = f.body(kRegisterPath);
    QCOMPARE(f.textOf(body.at("username")), QStringLiteral("newbie"));
    QCOMPARE(f.textOf(body.at("password")), QStringLiteral("secret"));
    // The nickname goes out exactly as typed, with its blanks; only the invite code is trimmed.
    QCOMPARE(f.textOf(body.at("nickname")), QStringLiteral(" 新人 "));
    QCOMPARE(body.contains("invite_code"), !sent.isEmpty());
    if (!sent.isEmpty())
        QCOMPARE(f.textOf(body.at("invite_code")), sent);
    QVERIFY(f.auth->state().isAuthenticated());
}

void TestRegisterViewModel::refusedOrMalformedRegistrationStaysOnTheProfileStep()
{
    RegisterFixture f;
    f.toProfile();
    f.viewModel.setNickname(heapText("新人"));
    f.viewModel.setAgreedToTerms(true);
    // The first reply reports success but has no user, so it must not sign anyone in. The second
    // is a refusal whose own message is shown. Both go through one view model, so the second round
    // also proves that a failed attempt can be repeated.
    for (const auto &[reply, error] : {std::pair{FakeReply::envelope(0, "ok", boost::json::object{{"token", "t"}}),
                                                 QStringLiteral("注册响应格式错误")},
                                       std::pair{FakeReply::envelope(1002, "用户名已存在"), QStringLiteral("用户名已存在")}}) {
        f.answer("POST", kRegisterPath, reply);
        f.viewModel.registerAccount();
        // Busy is already set when registerAccount() returns, so this wait cannot pass on the idle
        // state from before the press.
        QTRY_VERIFY(!f.viewModel.busy());
        QCOMPARE(f.viewModel.error(), error);
        QCOMPARE(f.viewModel.currentStep(), 1);
        QCOMPARE(f.router->location(), QStringLiteral("/register"));
        QCOMPARE(f.viewModel.nickname(), QStringLiteral("新人"));
    }
}

void TestRegisterViewModel::backAndLoginLinks()
{
    RegisterFixture f;
    f.toProfile();
    f.viewModel.setNickname(heapText("新人"));
    f.viewModel.goBack();
    QCOMPARE(f.viewModel.currentStep(), 0);
    QCOMPARE(f.viewModel.username(), QStringLiteral("newbie"));
    QCOMPARE(f.viewModel.password(), QStringLiteral("secret"));
    QCOMPARE(f.viewModel.nickname(), QStringLiteral("新人"));
    QCOMPARE(f.router->location(), QStringLiteral("/register"));
    // From the profile step going back returns to the account step with every field kept; from the
    // account step it leaves for the login page. Each gives one "selection" haptic, hence the two
    // below.
    f.viewModel.goBack();
    QCOMPARE(f.router->location(), QStringLiteral("/login"));
    QCOMPARE(f.haptics.calls.count("selection"), 2);

    // Comes after the haptics were counted, so nothing goToLogin() does can change that number.
    f.router->go(QStringLiteral("/register"));
    f.viewModel.goToLogin();
    QCOMPARE(f.router->location(), QStringLiteral("/login"));
}

void TestRegisterViewModel::pickedAvatarFollowsTheNewAccount_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("reference"); // the upload's "url"; empty: none given
    QTest::addColumn<bool>("pageClosedFirst");
    QTest::newRow("no picture") << false << "" << false;
    QTest::newRow("uploaded and set") << true << "/uploads/avatars/a.png" << false;
    // Here the view model is destroyed while the registration is still unanswered, and the picture
    // must be uploaded all the same.
    QTest::newRow("page closed by the redirect first") << true << "/uploads/avatars/a.png" << true;
    QTest::newRow("upload without a reference") << true << "" << false;
}

void TestRegisterViewModel::pickedAvatarFollowsTheNewAccount()
{
    QFETCH(bool, picked);
    QFETCH(QString, reference);
    QFETCH(bool, pageClosedFirst);
    RegisterFixture f;
    QTemporaryDir pictures;
    // A name outside ASCII, so the upload's body can be searched for its UTF-8 bytes.
    const QString picture = pictures.filePath(QStringLiteral("我的头像.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(Qt::red));
    file.close();
    // The delay opens the gap between request and answer in which the page can be closed.
    f.answer("POST", kRegisterPath, FakeReply::envelope(0, "ok", newSession("u-new")).after(100ms));
    boost::json::object uploaded;
    // With no reference the "url" key is missing from the reply, not present and empty.
    if (!reference.isEmpty())
        uploaded["url"] = reference.toStdString();
    f.answer("POST", kUploadPath, FakeReply::envelope(0, "ok", uploaded));
    f.answer("PUT", kUserMePath, FakeReply::envelope(0, "ok"));
    f.answer("GET", kUserMePath, FakeReply::envelope(0, "ok", newSession("u-new").at("user")));

    f.answer("POST", kCheckPath, FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}));
    // Held by pointer, because the fixture's own view model lives until the end of the test and
    // could not be destroyed halfway. That one stays unused here.
    auto viewModel = std::make_unique<RegisterViewModel>();
    viewModel->setContainer(f.screen.container);
    viewModel->setUsername(heapText("newbie"));
    f.screen.clock.advance(500ms);
    QTRY_COMPARE(viewModel->usernameStatus(), Status::Available);
    viewModel->setPassword(heapText("secret"));
    viewModel->setConfirmPassword(heapText("secret"));
    viewModel->nextStep();
    QCOMPARE(viewModel->currentStep(), 1);
    if (picked) {
        viewModel->pickAvatar(QUrl(QStringLiteral("https://example.com/not-a-file.png"))); // only files are taken
        QVERIFY(!viewModel->avatarPath());
        viewModel->pickAvatar(QUrl::fromLocalFile(picture));
        QCOMPARE(viewModel->avatarPath(), std::optional<QString>(picture));
    }
    viewModel->setNickname(heapText("新人"));
    viewModel->setAgreedToTerms(true);
    viewModel->registerAccount();
    // The request must have arrived before the view model may go; destroying it earlier would test
    // an abandoned registration instead of a page closed during one.
    QTRY_COMPARE(f.requestCount(kRegisterPath), 1);
    if (pageClosedFirst)
        viewModel.reset();
    f.screen.clock.advance(100ms);
    // Signing in must not depend on the view model, which is already gone in the row with the
    // closed page.
    QTRY_VERIFY(f.auth->state().isAuthenticated());
    if (viewModel)
        QTRY_COMPARE(f.router->location(), QStringLiteral("/home"));
    if (picked)
        QTRY_COMPARE(f.requestCount(kUploadPath), 1);
    if (picked && !reference.isEmpty()) {
        // Setting the picture takes two requests to the same path: the PUT with the upload's
        // reference, then a GET that reads the profile again. Both are awaited before their order
        // is compared.
        QTRY_COMPARE(f.screen.backend.requestsTo(f.apiPath(kUserMePath)).size(), 2);
        const QList<RecordedRequest> profile = f.screen.backend.requestsTo(f.apiPath(kUserMePath));
        QCOMPARE(profile.at(0).method, QByteArray("PUT"));
        QCOMPARE(f.textOf(profile.at(0).json->at("avatar")), reference);
        QCOMPARE(profile.at(1).method, QByteArray("GET"));
        // The file went up under its own name, no folder of the user's with it.
        const QByteArray upload = f.screen.backend.requestsTo(f.apiPath(kUploadPath)).first().body;
        QVERIFY(upload.contains(QStringLiteral("我的头像.png").toUtf8()));
        QVERIFY(!upload.contains(pictures.path().toUtf8()));
    } else {
        // An extra second for a stray request to show up. Without a reference there is nothing to
        // set, so the profile stays untouched even though one upload was made.
        f.screen.clock.advance(1s);
        QVERIFY(f.screen.backend.expectNoRequest(f.apiPath(kUserMePath)));
        QCOMPARE(f.requestCount(kUploadPath), picked ? 1 : 0);
    }
}

QTEST_MAIN(TestRegisterViewModel)
#include "tst_register_view_model.moc"
