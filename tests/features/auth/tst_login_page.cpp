/*
 * Drives the sign-in page through typed text, clicks and keys, with scripted backend replies and a
 * test-controlled clock in place of a real server and real waiting. A test builds its own
 * LoginFixture, sets the routes it needs, loads the page, and only then acts on it. Results are
 * read from several sides: text on the page, view model state, the router's location and the
 * requests the fake backend recorded. Tests that reach the server must agree to the terms first,
 * because an unticked box stops the login before anything is sent. Delayed replies stay out until
 * the clock is advanced, which is how the busy states can be observed.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/utils/json/json_parse.h"
#include "login_fixture.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Returns a string member of the recorded JSON body. A missing member and one of another type both
// give "<absent>", so a ticket sent as the number 98765 would not compare equal to "98765". The
// request must carry a JSON object; that is not checked here.
QString bodyText(const RecordedRequest &request, const char *key)
{
    const boost::json::object &body = request.json->as_object();
    const boost::json::value *value = body.if_contains(key);
    // Pointer and size are passed together, so the conversion does not depend on a terminating
    // zero.
    return value && value->is_string() ? QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size()))
                                       : QStringLiteral("<absent>");
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. A renamed test therefore needs its _data slot
// renamed with it.
class TestLoginPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checksRunInOrder_data();
    void checksRunInOrder();
    void userNameStopsAtTwentyCharacters();
    void serverAnswerDecides_data();
    void serverAnswerDecides();
    void typingClearsTheErrorAtOnce();
    void enterInEitherFieldLogsIn();
    void brokenDeviceLockChallengeStaysInline_data();
    void brokenDeviceLockChallengeStaysInline();
    void deviceLockDialogVerifiesTheCode();
    void deviceLockDialogCancels_data();
    void deviceLockDialogCancels();
    void passwordResetCanReturnTheUserName_data();
    void passwordResetCanReturnTheUserName();
    void linksLeadToRegistrationAndAgreements();
    void passwordEyeShowsAndHides();
    void longTextsStayInTheForm();
    void signOutReasonShownOnce_data();
    void signOutReasonShownOnce();
    void tabWalksTheFormInOrder();
};

// Rows follow the order of the checks: terms, name present, name length, name characters, password
// present, password length. A row with an error expects no request, so its sent columns stay
// empty.
void TestLoginPage::checksRunInOrder_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error"); // empty: the request goes out
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentPassword");

    const QString terms = QStringLiteral("请先阅读并同意用户协议和隐私政策");
    // Everything is wrong here, yet the terms message is the one expected, which pins that check
    // as the first.
    QTest::newRow("unticked, empty fields") << false << "" << "" << terms << "" << "";
    QTest::newRow("unticked, valid fields") << false << "alice" << "secret1" << terms << "" << "";
    QTest::newRow("blank name") << true << "   " << "secret1" << "请输入用户名" << "" << "";
    // Four characters are typed but two remain after trimming, so the minimum of three is measured
    // on the trimmed name.
    QTest::newRow("two letters with blanks") << true << " ab " << "secret1" << "用户名至少3位" << "" << "";
    QTest::newRow("hyphen") << true << "al-ice" << "secret1" << "用户名只能包含英文、数字和下划线" << "" << "";
    // Three characters satisfy the length check, so this row reaches the character check; a
    // shorter name would stop at the length message instead.
    QTest::newRow("chinese") << true << "张三丰" << "secret1" << "用户名只能包含英文、数字和下划线" << "" << "";
    QTest::newRow("inner blank") << true << "al ice" << "secret1" << "用户名只能包含英文、数字和下划线" << "" << "";
    // "abc" is exactly the minimum length, so the name passes and the password is checked next.
    QTest::newRow("empty password") << true << "abc" << "" << "请输入密码" << "" << "";
    QTest::newRow("five characters") << true << "abc" << "12345" << "密码至少6位" << "" << "";
    QTest::newRow("three letters pass") << true << "abc" << "secret1" << "" << "abc" << "secret1";
    QTest::newRow("name trimmed") << true << "  a_1  " << "secret1" << "" << "a_1" << "secret1";
    // Blanks count towards the password's six characters, and the password is not trimmed, unlike
    // the name.
    QTest::newRow("six blanks sent as typed") << true << "abc" << "      " << "" << "abc" << "      ";
    QTest::newRow("blanks round the password kept") << true << "abc" << " pass1 " << "" << "abc" << " pass1 ";
}

// Types one row's values, presses login, and then takes one of two paths: a local refusal with no
// request, or a request whose body is compared member by member.
void TestLoginPage::checksRunInOrder()
{
    QFETCH(bool, agreed);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, error);
    QFETCH(QString, sentName);
    QFETCH(QString, sentPassword);

    LoginFixture f;
    // A refusal keeps the accepted rows on the sign-in page, so they can end by waiting for the
    // server's message.
    f.screen.backend.setRoute("POST", kLoginPath, FakeReply::envelope(401, "用户名或密码错误"));
    QVERIFY(f.load());
    if (agreed)
        QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), username));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), password));
    // Checks the field before the click, so a password altered while typing is told apart from one
    // altered while sending.
    QCOMPARE(f.text("passwordField"), password);
    // Drops whatever was recorded while filling in the form, because the exact list comparison
    // below must see the login press alone.
    f.haptics.calls.clear();
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));

    if (!error.isEmpty()) {
        QCOMPARE(f.text("loginError"), error);
        QVERIFY(f.shows("loginError"));
        // The whole list is compared: a local refusal gives one "heavy" and no "medium" before it.
        QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("heavy")});
        QVERIFY(f.screen.backend.expectNoRequest(kLoginPath));
        return;
    }
    QVERIFY(f.screen.backend.waitForRequests(kLoginPath));
    const RecordedRequest request = f.screen.backend.requestsTo(kLoginPath).constFirst();
    QCOMPARE(bodyText(request, "username"), sentName);
    QCOMPARE(bodyText(request, "password"), sentPassword);
    QCOMPARE(bodyText(request, "device_type"), QStringLiteral("windows"));
    QCOMPARE(bodyText(request, "device_name"), QStringLiteral("书房电脑"));
    QCOMPARE(bodyText(request, "device_id"), DeviceService::getDeviceId().value_or(QString()));
    // If no device id were available, the expected value above would be an empty string and an
    // empty member would match it; this line makes that case fail.
    QVERIFY(!bodyText(request, "device_id").isEmpty());
    // Only the first call is compared, so later feedback for the refused login does not matter.
    // value(0) gives an empty string on an empty list, which fails the comparison instead of
    // reading out of range.
    QCOMPARE(f.haptics.calls.value(0), QStringLiteral("medium"));
    QTRY_COMPARE(f.text("loginError"), QStringLiteral("用户名或密码错误"));
}

// Types 23 characters and expects the first 20: the digits end exactly at the limit and "XYZ" is
// dropped.
void TestLoginPage::userNameStopsAtTwentyCharacters()
{
    LoginFixture f;
    QVERIFY(f.load());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("abcdefghij0123456789XYZ")));
    QCOMPARE(f.text("usernameField"), QStringLiteral("abcdefghij0123456789"));
}

// Pairs a login reply with the place the router ends at and the message shown. A "?" in the error
// column means that some text must appear, without fixing its wording.
void TestLoginPage::serverAnswerDecides_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("error");

    QTest::newRow("signed in") << sessionReply() << "/home" << "";
    QTest::newRow("refused") << FakeReply::envelope(401, "用户名或密码错误") << "/login" << "用户名或密码错误";
    // A non-zero code such as 1002 is shown with the server's own message; 1001 is the one that
    // asks for the device lock, tested further down.
    QTest::newRow("account locked") << FakeReply::envelope(1002, "账号已冻结") << "/login" << "账号已冻结";
    QTest::newRow("server error") << FakeReply::jsonText("<html>502</html>", 502) << "/login" << "?";
}

// Follows one login from press to answer. The reply is held back for a second of test time, so the
// busy state can be checked before the clock lets the answer through.
void TestLoginPage::serverAnswerDecides()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, location);
    QFETCH(QString, error);

    LoginFixture f;
    f.screen.backend.setRoute("POST", kLoginPath, reply.after(1s));
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), heapText("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), heapText("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kLoginPath));
    // While the request is out the button is busy and a second press sends nothing.
    QTRY_VERIFY(f.viewModel->busy());
    QVERIFY(!f.screen.find(QStringLiteral("loginButton"))->isEnabled());
    QVERIFY(f.shows("loginButtonSpinner"));
    f.screen.grabBothThemes(QStringLiteral("login_busy"));
    // The disabled button cannot be clicked, so the view model is called directly. This checks its
    // own guard against a second login; the request count of 1 below shows whether it held.
    f.viewModel->login(QStringLiteral("alice"), QStringLiteral("secret1"));

    f.screen.clock.advance(1s);
    QTRY_VERIFY(!f.viewModel->busy());
    QTRY_COMPARE(f.router->location(), location);
    // Counted after the answer has been handled, so a second request sent during the wait would be
    // included.
    QCOMPARE(f.screen.backend.requestCount(kLoginPath), 1);
    if (error == QLatin1String("?"))
        QVERIFY(!f.text("loginError").isEmpty()); // the REST client's text for a failed request
    else
        QCOMPARE(f.text("loginError"), error);
    QVERIFY(f.screen.find(QStringLiteral("loginButton"))->isEnabled());
}

// Uses the unticked terms box to raise an error without a server, then checks that typing in
// either field removes it and that the layout does not move meanwhile.
void TestLoginPage::typingClearsTheErrorAtOnce()
{
    LoginFixture f;
    QVERIFY(f.load());
    const QQuickItem *field = f.screen.find(QStringLiteral("usernameField"));
    const QQuickItem *line = f.screen.find(QStringLiteral("loginErrorLine"));
    // Position and height are taken before the first error, as the values that the later
    // comparisons must match.
    const QPointF fieldAt = field->mapToScene(QPointF());
    const qreal room = line->height();
    // The line must have height even without a message; otherwise equal heights later would not
    // show that room was reserved.
    QVERIFY(room > 0);
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QVERIFY(f.shows("loginError"));
    // Lets the layout finish first, since a shift of the form might not be visible directly after
    // the click.
    f.screen.settle();
    f.screen.grabBothThemes(QStringLiteral("login_error"));
    // The form stays where it was: the line kept its room for the message.
    QCOMPARE(field->mapToScene(QPointF()), fieldAt);
    QCOMPARE(line->height(), room);
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("x")));
    // A plain comparison without waiting, because the error has to be gone as soon as the
    // character is typed.
    QCOMPARE(f.viewModel->error(), QString());
    QVERIFY(!f.shows("loginError"));
    QCOMPARE(line->height(), room);

    // Raises the error again to repeat the check for the user name field.
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QVERIFY(f.shows("loginError"));
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("a")));
    QVERIFY(!f.shows("loginError"));
}

// Presses Return in the name field and Enter in the password field. Qt has separate key codes for
// the main key and the keypad key, so both are covered.
void TestLoginPage::enterInEitherFieldLogsIn()
{
    LoginFixture f;
    f.screen.backend.setRoute("POST", kLoginPath, FakeReply::envelope(401, "用户名或密码错误"));
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    // The password is still empty, so its message proves that the key started a login attempt from
    // the name field.
    f.screen.key(Qt::Key_Return);
    QCOMPARE(f.text("loginError"), QStringLiteral("请输入密码"));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    f.screen.key(Qt::Key_Enter);
    QVERIFY(f.screen.backend.waitForRequests(kLoginPath));
}

// Replies with code 1001, which asks for the device lock, but without a usable verify_ticket: data
// missing, null or of the wrong type, or the ticket missing, empty or null.
void TestLoginPage::brokenDeviceLockChallengeStaysInline_data()
{
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("no data") << QByteArray(R"({"code":1001,"message":"需要验证"})");
    QTest::newRow("null data") << QByteArray(R"({"code":1001,"message":"需要验证","data":null})");
    QTest::newRow("data a text") << QByteArray(R"({"code":1001,"message":"需要验证","data":"t-1"})");
    QTest::newRow("data a list") << QByteArray(R"({"code":1001,"message":"需要验证","data":["t-1"]})");
    QTest::newRow("no ticket") << QByteArray(R"({"code":1001,"message":"需要验证","data":{}})");
    QTest::newRow("empty ticket") << QByteArray(R"({"code":1001,"message":"需要验证","data":{"verify_ticket":""}})");
    QTest::newRow("null ticket") << QByteArray(R"({"code":1001,"message":"需要验证","data":{"verify_ticket":null}})");
}

void TestLoginPage::brokenDeviceLockChallengeStaysInline()
{
    QFETCH(QByteArray, reply);

    LoginFixture f;
    // The reply is given as raw text so that a row can omit data altogether as well as set it to
    // null.
    f.screen.backend.setRoute("POST", kLoginPath, FakeReply::jsonText(reply.toStdString()));
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    // The page shows its own message, not the server's "需要验证". Waiting for it first also matters
    // for the next two checks, which would pass trivially before the reply had been handled.
    QTRY_COMPARE(f.text("loginError"), QStringLiteral("设备锁验证信息异常，请重试"));
    QCOMPARE(f.viewModel->deviceLock(), nullptr);
    QVERIFY(!f.dialogOpen());
}

// Walks one dialog through a local refusal, two server refusals and a success. The steps build on
// each other: the code left in the field and the number of verify requests carry over from one to
// the next.
void TestLoginPage::deviceLockDialogVerifiesTheCode()
{
    LoginFixture f;
    // The ticket comes as a number here and must be kept as the text "98765", which is also what
    // the verify request sends back.
    f.screen.backend.setRoute("POST", kLoginPath,
                              FakeReply::envelope(1001, "需要验证", boost::json::object{{"verify_ticket", 98765}}));
    // The replies are used in order, one per request: a refusal with a message, one with an empty
    // message, then a session held for a second. An extra verify request earlier in the test would
    // shift them.
    f.screen.backend.setRoute("POST", kVerifyPath,
                              QList<FakeReply>{FakeReply::envelope(400, "验证码错误"), FakeReply::envelope(400, ""),
                                               sessionReply().after(1s)});
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QTRY_VERIFY(f.viewModel->deviceLock());
    QTRY_VERIFY(f.dialogOpen());
    QCOMPARE(f.viewModel->deviceLock()->verifyTicket(), QStringLiteral("98765"));
    QVERIFY(f.text("loginError").isEmpty());
    f.screen.grabBothThemes(QStringLiteral("login_device_lock"));
    const QQuickItem *verify = f.screen.find(QStringLiteral("deviceLockVerify"));
    // Remembered before any error is shown, to prove later that the message does not push the
    // buttons down.
    const QPointF verifyAt = verify->mapToScene(QPointF());

    // Three digits: refused here, nothing sent; the message takes the room kept for it.
    QVERIFY(f.screen.type(QStringLiteral("deviceLockCode"), QStringLiteral("123")));
    QVERIFY(f.screen.click(QStringLiteral("deviceLockVerify")));
    QCOMPARE(f.text("deviceLockError"), QStringLiteral("请输入正确的验证码"));
    f.screen.settle();
    QCOMPARE(verify->mapToScene(QPointF()), verifyAt);
    // At most six characters.
    QVERIFY(f.screen.type(QStringLiteral("deviceLockCode"), QStringLiteral("45678")));
    QCOMPARE(f.text("deviceLockCode"), QStringLiteral("123456"));
    // Covers the three-digit attempt above as well, since nothing has been sent to the verify
    // route up to here.
    QVERIFY(f.screen.backend.expectNoRequest(kVerifyPath));

    // Four digits with blanks round them go out as the four digits; a refusal keeps the dialog.
    f.screen.find(QStringLiteral("deviceLockCode"))->setProperty("text", QString());
    QVERIFY(f.screen.type(QStringLiteral("deviceLockCode"), heapText(" 4217 ")));
    // Two blanks and four digits fill the six places exactly. The field keeps the blanks; they are
    // removed only for the request.
    QCOMPARE(f.text("deviceLockCode"), QStringLiteral(" 4217 "));
    QVERIFY(f.screen.click(QStringLiteral("deviceLockVerify")));
    QVERIFY(f.screen.backend.waitForRequests(kVerifyPath));
    QTRY_COMPARE(f.text("deviceLockError"), QStringLiteral("验证码错误"));
    const RecordedRequest first = f.screen.backend.requestsTo(kVerifyPath).constFirst();
    QCOMPARE(bodyText(first, "code"), QStringLiteral("4217"));
    QCOMPARE(bodyText(first, "ticket"), QStringLiteral("98765"));
    QVERIFY(f.dialogOpen());
    f.screen.grabBothThemes(QStringLiteral("login_device_lock_refused"));

    // A refusal without a message reads "验证失败"; Enter verifies too.
    f.screen.find(QStringLiteral("deviceLockCode"))->forceActiveFocus();
    f.screen.key(Qt::Key_Return);
    // The second argument is the total number of requests to that route so far, not the number of
    // new ones.
    QVERIFY(f.screen.backend.waitForRequests(kVerifyPath, 2));
    QTRY_COMPARE(f.text("deviceLockError"), QStringLiteral("验证失败"));

    // While verifying both buttons rest and Esc does nothing; success leads home.
    QVERIFY(f.screen.click(QStringLiteral("deviceLockVerify")));
    QVERIFY(f.screen.backend.waitForRequests(kVerifyPath, 3));
    // The third reply waits for the clock, so the dialog stays busy until the advance below.
    QTRY_VERIFY(f.viewModel->deviceLock()->busy());
    QVERIFY(!f.screen.find(QStringLiteral("deviceLockCancel"))->isEnabled());
    QVERIFY(!f.screen.find(QStringLiteral("deviceLockVerify"))->isEnabled());
    QVERIFY(f.shows("deviceLockVerifySpinner"));
    f.screen.key(Qt::Key_Escape);
    // Still non-null after Esc: a running verification cannot be cancelled from the keyboard.
    QVERIFY(f.viewModel->deviceLock());
    f.screen.clock.advance(1s);
    QTRY_COMPARE(f.router->location(), QStringLiteral("/home"));
    // The challenge is dropped after success, and this may happen a little after the navigation,
    // hence the wait.
    QTRY_COMPARE(f.viewModel->deviceLock(), nullptr);
}

void TestLoginPage::deviceLockDialogCancels_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("取消") << false;
    QTest::newRow("Esc") << true;
}

// Cancels the challenge by button or by Esc and checks that the user is back at the filled form,
// with no error and no verify request.
void TestLoginPage::deviceLockDialogCancels()
{
    QFETCH(bool, byEscape);

    LoginFixture f;
    f.screen.backend.setRoute("POST", kLoginPath,
                              FakeReply::envelope(1001, "需要验证", boost::json::object{{"verify_ticket", "vt-1"}}));
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QTRY_VERIFY(f.dialogOpen());
    // A click beside the dialog does nothing.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    f.screen.settle();
    QVERIFY(f.dialogOpen());

    // Leaves a half-typed code in the field, so cancelling is tested with unfinished input.
    QVERIFY(f.screen.type(QStringLiteral("deviceLockCode"), QStringLiteral("12")));
    if (byEscape)
        f.screen.key(Qt::Key_Escape);
    else
        QVERIFY(f.screen.click(QStringLiteral("deviceLockCancel")));
    QTRY_COMPARE(f.viewModel->deviceLock(), nullptr);
    QTRY_VERIFY(!f.dialogOpen());
    QCOMPARE(f.router->location(), QStringLiteral("/login"));
    QCOMPARE(f.text("usernameField"), QStringLiteral("alice"));
    QCOMPARE(f.text("passwordField"), QStringLiteral("secret1"));
    QVERIFY(f.text("loginError").isEmpty());
    QCOMPARE(f.screen.backend.requestCount(kVerifyPath), 0);
    // The form works again.
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kLoginPath, 2));
}

// A returned name is taken over only if the result is a map whose username is text and not blank;
// it is trimmed, so "  bob_2 " becomes "bob_2". The other rows keep "alice", and the number 42 is
// not converted to text.
void TestLoginPage::passwordResetCanReturnTheUserName_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("username");

    QTest::newRow("a user name") << QVariant(QVariantMap{{QStringLiteral("username"), QStringLiteral("  bob_2 ")}})
                                 << "bob_2";
    QTest::newRow("no result") << QVariant() << "alice";
    QTest::newRow("blank name") << QVariant(QVariantMap{{QStringLiteral("username"), QStringLiteral("   ")}})
                                << "alice";
    QTest::newRow("name not a text") << QVariant(QVariantMap{{QStringLiteral("username"), 42}}) << "alice";
    QTest::newRow("not a map") << QVariant(QStringLiteral("bob")) << "alice";
}

// Leaves for the password reset page with an error showing, then pops that page with the row's
// result, as the page would on finishing.
void TestLoginPage::passwordResetCanReturnTheUserName()
{
    QFETCH(QVariant, result);
    QFETCH(QString, username);

    LoginFixture f;
    QVERIFY(f.load());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton"))); // an error to clear
    QVERIFY(f.shows("loginError"));
    QVERIFY(f.screen.click(QStringLiteral("forgotPasswordButton")));
    QCOMPARE(f.router->location(), QStringLiteral("/forgot-password"));
    // The reset page lies on top of the sign-in page, which is why the typed name and password can
    // still be there after the pop.
    QCOMPARE(f.router->pages().size(), 2);

    f.router->pop(result);
    f.screen.settle();
    QCOMPARE(f.router->location(), QStringLiteral("/login"));
    QCOMPARE(f.text("usernameField"), username);
    QCOMPARE(f.text("passwordField"), QStringLiteral("secret1"));
    // The error goes away only when a new name is filled in: hidden for "bob_2", still shown for
    // the rows that keep "alice".
    QCOMPARE(f.shows("loginError"), username == QLatin1String("alice"));
}

void TestLoginPage::linksLeadToRegistrationAndAgreements()
{
    LoginFixture f;
    QVERIFY(f.load());
    // The titles open their page and leave the box alone; the rest of the row flips it.
    QVERIFY(f.screen.click(QStringLiteral("privacyPolicyLink")));
    QCOMPARE(f.router->pages().constLast().route.page, QStringLiteral("AgreementPage"));
    // Both titles open the same page; the type input selects the text, 1 for the privacy policy
    // and 0 for the user agreement.
    QCOMPARE(f.router->pages().constLast().route.inputs.value(QStringLiteral("type")).toInt(), 1);
    QVERIFY(!f.viewModel->agreedToTerms());
    // Returns to the sign-in page, so that the next check of the topmost page sees the one opened
    // by the next link.
    f.router->pop();
    QVERIFY(f.screen.click(QStringLiteral("userAgreementLink")));
    QCOMPARE(f.router->pages().constLast().route.inputs.value(QStringLiteral("type")).toInt(), 0);
    QVERIFY(!f.viewModel->agreedToTerms());
    f.router->pop();

    QQuickItem *row = f.screen.find(QStringLiteral("agreementRow"));
    // Clicks 4 units inside the row's right edge at half height, to hit the row itself and not a
    // title. For a row 300 wide that is x = 296, mapped to scene coordinates for the window.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      row->mapToScene(QPointF(row->width() - 4, row->height() / 2)).toPoint());
    f.screen.settle();
    QVERIFY(f.viewModel->agreedToTerms());
    QVERIFY(f.screen.find(QStringLiteral("agreementBox"))->property("checked").toBool());
    // agree() presses the box instead of setting a value, so calling it on a ticked box unticks
    // it.
    QVERIFY(f.agree());
    QVERIFY(!f.viewModel->agreedToTerms());
    QVERIFY(!f.screen.find(QStringLiteral("agreementBox"))->property("checked").toBool());

    QVERIFY(f.screen.click(QStringLiteral("registerLink")));
    QCOMPARE(f.router->location(), QStringLiteral("/register"));
}

// Checks the eye button through the field's echo mode and the hint text, which names what the next
// press will do: show while hidden, hide while shown.
void TestLoginPage::passwordEyeShowsAndHides()
{
    LoginFixture f;
    QVERIFY(f.load());
    QQuickItem *field = f.screen.find(QStringLiteral("passwordField"));
    QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
    QVERIFY(f.screen.hover(QStringLiteral("passwordToggle")));
    // Waited for, since a hint may appear some time after the pointer arrives.
    QTRY_VERIFY(f.screen.findText(QStringLiteral("显示密码")));
    QVERIFY(f.screen.click(QStringLiteral("passwordToggle")));
    QCOMPARE(field->property("echoMode").toInt(), 0); // TextInput.Normal
    QTRY_VERIFY(f.screen.findText(QStringLiteral("隐藏密码")));
    QVERIFY(f.screen.hover(QStringLiteral("qrLoginButton")));
    QTRY_VERIFY(f.screen.findText(QStringLiteral("扫码登录")));
}

// Uses a 48-letter system name without a break and a message repeated three times to check that
// the form wraps its text and grows in height, not in width.
void TestLoginPage::longTextsStayInTheForm()
{
    LoginFixture f(QSize(1100, 640));
    const std::string name(48, 'W');
    // The name is sent with blanks around it, and the page must show it trimmed.
    f.screen.backend.setRoute("GET", QStringLiteral("/api/v1/app/settings"),
                              FakeReply::envelope(0, "ok", boost::json::object{{"system_name", "  " + name + " "}}));
    const QString message = QStringLiteral("服务器暂时无法处理您的登录请求，请稍后再试或联系管理员。").repeated(3);
    f.screen.backend.setRoute("POST", kLoginPath, FakeReply::envelope(500, message.toStdString()));
    QVERIFY(f.load());
    QTRY_COMPARE(f.text("loginSystemName"), QString::fromStdString(name));
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QTRY_COMPARE(f.text("loginError"), message);
    QQuickItem *error = f.screen.find(QStringLiteral("loginError"));
    QQuickItem *form = f.screen.find(QStringLiteral("authForm"));
    // More than one line proves that the message really wrapped; a short text would pass the width
    // check without testing anything.
    QVERIFY(error->property("lineCount").toInt() > 1);
    QVERIFY(error->width() <= form->width());
    // The line that holds the message must grow with it, or the wrapped text would run into what
    // follows.
    QVERIFY(f.screen.find(QStringLiteral("loginErrorLine"))->height() >= error->height());
    f.screen.grabBothThemes(QStringLiteral("login_long_texts"));
}

// Two ways to lose a session: a forced logout with a given reason, and a refused token refresh
// whose message becomes the reason.
void TestLoginPage::signOutReasonShownOnce_data()
{
    QTest::addColumn<bool>("refusedRefresh");
    QTest::addColumn<QString>("reason");
    QTest::newRow("signed in elsewhere") << false << "您的账号已在其他设备登录";
    QTest::newRow("token refresh refused") << true << "令牌已失效";
}

// The session ends on its own: the sign-in page says why, once, and the session forgets it.
void TestLoginPage::signOutReasonShownOnce()
{
    QFETCH(bool, refusedRefresh);
    QFETCH(QString, reason);
    LoginFixture f;
    f.screen.backend.setRoute("POST", kLoginPath, sessionReply());
    f.screen.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", userJson("u-alice")));
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.type(QStringLiteral("usernameField"), QStringLiteral("alice")));
    QVERIFY(f.screen.type(QStringLiteral("passwordField"), QStringLiteral("secret1")));
    QVERIFY(f.screen.click(QStringLiteral("loginButton")));
    QTRY_VERIFY(f.auth->state().isAuthenticated());
    // The page is removed before the session ends, so the reason has to wait in the session state
    // until the next page picks it up.
    f.screen.unload();

    if (refusedRefresh) {
        // The user request is now refused as well, which makes the client try a refresh; that
        // refusal ends the session and supplies the reason.
        f.screen.backend.setRoute("GET", kUserMePath, FakeReply::envelope(401, "unauthorized", 401));
        f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/auth/refresh"),
                                  FakeReply::envelope(401, reason.toStdString(), 401));
        f.auth->getCurrentUser();
    } else {
        f.auth->forceLogout(reason); // what the force_logout frame's handler ends in
    }
    QTRY_COMPARE(f.auth->state().status, AuthStatus::Unauthenticated);
    // The page comes as the session ends, while the sign-out is still clearing.
    QVERIFY(f.load());
    // Compared without waiting: the reason must be there as soon as the page has loaded.
    QCOMPARE(f.viewModel->error(), reason);
    QVERIFY(f.shows("loginError"));
    QCOMPARE(f.text("loginError"), reason);
    f.screen.grabBothThemes(QStringLiteral("login_signed_out"));
    // Twenty steps of 500 ms pass 10 seconds of test time, with a settle after each so that timers
    // and replies due in between are handled in turn.
    for (int i = 0; i < 20; ++i) {
        f.screen.clock.advance(std::chrono::milliseconds(500));
        f.screen.settle();
    }
    QVERIFY(!f.auth->state().error);
    // A second visit says nothing.
    f.screen.unload();
    QVERIFY(f.load());
    QCOMPARE(f.viewModel->error(), QString());
    QVERIFY(!f.shows("loginError"));
}

// Fixes the first two stops exactly, but asks of the login button only that it comes later, so
// other controls may stand between. A missing button gives index -1 and fails too.
void TestLoginPage::tabWalksTheFormInOrder()
{
    LoginFixture f;
    QVERIFY(f.load());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("usernameField")));
    QCOMPARE(order.mid(0, 2), (QStringList{"usernameField", "passwordField"}));
    QVERIFY2(order.indexOf(QStringLiteral("loginButton")) > 1, qPrintable(order.join(u' ')));
    // A stop without a name shows up as "<unnamed…", so an empty filter result means that the
    // reachable controls are named.
    QCOMPARE(order.filter(QStringLiteral("<unnamed")), QStringList{});
    QVERIFY(!ScreenFixture::accessibleName(f.screen.find(QStringLiteral("usernameField"))).isEmpty());
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included at the
// end of the same file.
QTEST_MAIN(TestLoginPage)
#include "tst_login_page.moc"
