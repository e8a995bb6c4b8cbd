/*
 * Runs the account operations of the auth service against a fake HTTP backend: sign-in,
 * registration, password and phone changes, and profile edits. A test builds an AuthFixture,
 * starts it, waits for the restore to settle, sets the backend's routes and then runs a service
 * coroutine to its end. What counts afterwards is the auth state, the token on the client, the
 * stored entries and the requests the backend recorded. A route has to be in place before the call
 * that uses it, since the service sends its request during that call.
 */
#include <QtTest>

#include <QCoroTask>

#include "core/services/api/auth_test_fixture.h"
#include "core/utils/json/json_parse.h"
#include "support/heap_text.h"
#include "support/log_capture.h"

// Makes ProfileUpdate usable as a test data column, which updateProfile_data() and QFETCH need.
// The macro specialises a Qt template, so it has to stand outside any namespace and before the
// first use of the type as a column.
Q_DECLARE_METATYPE(lanmere::ProfileUpdate)

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kRegisterPath = QStringLiteral("/api/v1/auth/register");
const QString kVerifyPath = QStringLiteral("/api/v1/auth/device-lock/verify");

// Builds a successful sign-in reply whose token is derived from the account: uuid u-alice gives
// the token tok-u-alice. The tests rely on this to tell from a token alone whose session is in
// use.
FakeReply sessionReply(const QString &uuid, const QString &avatar = {})
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"token", ("tok-" + uuid).toStdString()},
                                                             {"user", userJson(uuid, avatar)}});
}

// The bodies are compared as whole text, so the order of the members and the absence of extra ones
// are checked too, not just the values.
QString bodyOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.body);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row the partner adds. Each test slot creates its own AuthFixture, so a
// session set up in one is not handed to the next.
class TestAuthAccount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loginAskingForDeviceLock();
    void loginStoresSessionAndRegistersKey();
    void loginFailures_data();
    void loginFailures();
    void signInAsAnotherAccountClearsItsData_data();
    void signInAsAnotherAccountClearsItsData();
    void loginWithToken();
    void loginWithTokenOfflineRestoresNothing();
    void deviceLockVerification();
    void registration_data();
    void registration();
    void passwordChangesRefreshTheKeyBackup();
    void bindPhoneReloadsTheUser();
    void updateProfile_data();
    void updateProfile();
    void secretsNeverReachLogs();
};

// Code 1001 is not treated as an ordinary refusal: the reply goes back to the caller with its
// ticket, and the message is not put into the state as an error, as loginFailures() expects for
// code 1.
void TestAuthAccount::loginAskingForDeviceLock()
{
    AuthFixture f;
    f.start();
    // start() sets off a restore that ends later. Without this wait, the restore could still
    // change the state while the sign-in is being checked.
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    f.api.backend.setRoute("POST", kLoginPath,
                           FakeReply::envelope(1001, "需要验证", boost::json::object{{"verify_ticket", "ticket-9"}}));
    const ApiResponse<> reply = QCoro::waitFor(f.auth->login(heapText("alice"), heapText("pw"),
                                                             heapText("dev-1"), heapText("PC")));
    QCOMPARE(reply.code(), 1001);
    QCOMPARE(reply.data()->at("verify_ticket").as_string(), "ticket-9");
    // Comparing the whole state shows that no user, token or error is left behind, which a check
    // of the status alone would miss.
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, std::nullopt}));
    // The device type is not an argument of login(), so the service has to add it by itself. The
    // two raw literals are joined into one string by the compiler.
    QCOMPARE(bodyOf(f.api.backend.requestsTo(kLoginPath).first()),
             QStringLiteral(R"({"username":"alice","password":"pw","device_id":"dev-1","device_type":"windows",)"
                            R"("device_name":"PC"})"));
}

// Follows one successful password sign-in through all the places it has to reach: the state, the
// HTTP client, the secure store, the key endpoints and the avatar request.
void TestAuthAccount::loginStoresSessionAndRegistersKey()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    // The key upload is checked right after login() returns, without a wait, so the pair has to
    // exist before the sign-in begins.
    f.giveKeyPair(QStringLiteral("u-alice"));
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/a.png"), FakeReply::raw("png", "image/png"));
    f.api.backend.setRoute("POST", kLoginPath, sessionReply(QStringLiteral("u-alice"), QStringLiteral("/uploads/a.png")));

    // The list is connected only after the restore has settled, so it holds just the changes made
    // by login(). An additional or repeated notification would make the comparison fail.
    QList<AuthStatus> statuses;
    connect(f.auth.get(), &NotifierBase::stateChanged, this, [&] { statuses.append(f.state().status); });
    const ApiResponse<> reply = QCoro::waitFor(f.auth->login(heapText("alice"), heapText("secret-pw"),
                                                             heapText("dev-1"), heapText("PC")));
    QVERIFY(reply.isSuccess());
    QCOMPARE(statuses, (QList<AuthStatus>{AuthStatus::Loading, AuthStatus::Authenticated}));
    QCOMPARE(f.state().user->uuid, QStringLiteral("u-alice"));
    QCOMPARE(f.state().token, QStringLiteral("tok-u-alice"));
    // The token is kept in three places that must agree: the state for its observers, the client
    // for the request header, and the secure store for the next start.
    QCOMPARE(f.client->token(), QStringLiteral("tok-u-alice"));
    QCOMPARE(f.secure("auth_token"), QStringLiteral("tok-u-alice"));
    QCOMPARE(f.secure("user_id"), QStringLiteral("u-alice"));
    // The stored user is read back through the parser instead of being compared as text, because
    // what matters is that a later start can restore it.
    QCOMPARE(User::fromJson(*json::parseText(f.secure("auth_user_data")))->uuid, QStringLiteral("u-alice"));
    // A password sign-in registers the device key in every mode, and backs the keys up.
    QCOMPARE(f.api.backend.requestCount(kDeviceKeyPutPath), 1);
    // The header shows the order of the steps: the client must already hold the new token when the
    // key is uploaded.
    QCOMPARE(f.api.backend.requestsTo(kDeviceKeyPutPath).first().header("Authorization"),
             QByteArray("Bearer tok-u-alice"));
    // Only a lower bound is set, so further requests to the backup path do not fail the test.
    QVERIFY(f.api.backend.requestCount(kKeyBackupPath) >= 1);
    // Unlike the key upload, the avatar request may still be on its way when login() returns, so
    // it is waited for.
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(QStringLiteral("/uploads/a.png")) == 1; }));
}

// The rows cover a refusal by the server and replies with code 0 whose data cannot be used. In the
// second group the error names the path of the member that failed, such as user.status.
void TestAuthAccount::loginFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << FakeReply::envelope(1, "密码错误") << "密码错误";
    // Success without data still counts as a failed sign-in. The error then is the message of the
    // envelope, even though that message is just "ok".
    QTest::newRow("no data") << FakeReply::envelope(0, "ok") << "ok";
    QTest::newRow("numeric token") << FakeReply::envelope(0, "ok", boost::json::object{{"token", 5}, {"user", userJson("u")}})
                                   << "Parse error: token: expected text";
    QTest::newRow("no user") << FakeReply::envelope(0, "ok", boost::json::object{{"token", "t"}})
                             << "Parse error: user: expected object";
    // Starts from a valid user and spoils one member, so the expected error can only come from the
    // status being text instead of a number.
    boost::json::object badUser = userJson(QStringLiteral("u"));
    badUser["status"] = "1";
    QTest::newRow("user that does not read")
        << FakeReply::envelope(0, "ok", boost::json::object{{"token", "t"}, {"user", badUser}})
        << "Parse error: user.status: expected integer";
    // An array is valid JSON, but there is no member to blame, so the path in the error is given
    // as (root).
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", boost::json::array{1})
                                        << "Parse error: (root): expected object";
}

void TestAuthAccount::loginFailures()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    f.api.backend.setRoute("POST", kLoginPath, reply);
    QCoro::waitFor(f.auth->login(heapText("a"), heapText("b"), heapText("c"), heapText("d")));
    QCOMPARE(f.state().status, AuthStatus::Unauthenticated);
    QCOMPARE(f.state().error, error);
    // Nothing may be kept from a failed sign-in. This matters most for rows such as "no user",
    // where the reply does contain a readable token.
    QVERIFY(f.secure("auth_token").isEmpty());
    QVERIFY(!f.client->token());
}

void TestAuthAccount::signInAsAnotherAccountClearsItsData_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same account") << "u-alice" << true;
    QTest::newRow("another account") << "u-bob" << false;
}

// Data left by an expired session stays for its owner and is cleared when somebody else signs in.
// Both rows start with data of u-alice and differ only in who signs in.
void TestAuthAccount::signInAsAnotherAccountClearsItsData()
{
    QFETCH(QString, account);
    QFETCH(bool, kept);
    AuthFixture f;
    // Alice's session expired and left her data; nobody is signed in now.
    f.keepLocalData(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    f.giveKeyPair(account);

    // The queue's sender would send as whoever is signed in when it runs.
    QStringList sentAs;
    // Each entry joins the message id with the token the client holds at the time of sending. A
    // message of u-alice sent in the session of u-bob would therefore show up as
    // queued-u-alice@tok-u-bob.
    f.queue.setMessageSender([&](OfflineMessage message) -> QCoro::Task<OfflineMessageSendResult> {
        sentAs.append(message.id + u'@' + f.client->token().value_or(QString()));
        co_return OfflineMessageSendResult::Success;
    });

    f.api.backend.setRoute("POST", kLoginPath, sessionReply(account));
    QCoro::waitFor(f.auth->login(account, heapText("pw"), heapText("dev"), heapText("PC")));
    QVERIFY(f.state().isAuthenticated());
    // The owner entry names the account that has just signed in, in both rows. For u-bob it has to
    // change, or his own data would later be taken for that of u-alice.
    QCOMPARE(f.api.platform.preferences.getString(AuthService::kDataOwnerKey), account);
    if (kept) {
        QVERIFY(f.keepsLocalData());
        QVERIFY(f.api.platform.preferences.contains(QStringLiteral("recent_emojis")));
        // The result is compared directly after the call. That works because the sender above has
        // no co_await and so finishes without going back to the event loop.
        f.queue.processQueue();
        QCOMPARE(sentAs, QStringList{QStringLiteral("queued-u-alice@tok-u-alice")});
    } else {
        // The queue is run here as well, to show that nothing is left in it that could go out
        // under the new token.
        QVERIFY(f.keepsNoLocalData());
        f.queue.processQueue();
        QVERIFY(sentAs.isEmpty());
    }
}

// The caller brings the token and the server only supplies the user. The token becomes the
// session's token once the user has been read with it.
void TestAuthAccount::loginWithToken()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    f.replyUser(QStringLiteral("u-qr"));
    QVERIFY(QCoro::waitFor(f.auth->loginWithToken(heapText("qr-token"))));
    QCOMPARE(f.state().user->uuid, QStringLiteral("u-qr"));
    QCOMPARE(f.state().token, QStringLiteral("qr-token"));
    QCOMPARE(f.secure("auth_token"), QStringLiteral("qr-token"));
    // The QR token has to be on the request before the session is accepted, as the user is fetched
    // with that token.
    QCOMPARE(f.api.backend.requestsTo(kUserMePath).last().header("Authorization"), QByteArray("Bearer qr-token"));
    // No key registration for a QR sign-in.
    QVERIFY(f.api.backend.expectNoRequest(kDeviceKeyPutPath));

    // A token the server refuses.
    f.later();
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(1, "无效"));
    QVERIFY(!QCoro::waitFor(f.auth->loginWithToken(heapText("bad-token"))));
    // The refused attempt follows a successful one, so u-qr is still signed in when it begins. The
    // expected state has neither user nor token: the earlier session is not put back. The error is
    // a fixed text, not the server's own message.
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, QStringLiteral("二维码登录失败")}));
}

// A restore may fall back on the stored user when the server cannot be reached. A QR sign-in must
// not, because the stored user may belong to a different account than the token, as it does here.
void TestAuthAccount::loginWithTokenOfflineRestoresNothing()
{
    AuthFixture f;
    // A record of another account is still stored (its token was refused meanwhile).
    f.rememberSession(QStringLiteral("u-alice"));
    f.api.platform.secureStore.setEntry(QStringLiteral("auth_token"), QString());
    // With the token blanked, the stored user and id are not enough for a session, so the restore
    // ends signed out and makes room for the QR attempt.
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));

    f.api.backend.setRoute("GET", kUserMePath, FakeReply::dropped());
    // The task is started and its result kept in a holder, so the test can go on driving the
    // fixture while the call is pending.
    auto result = started(f.auth->loginWithToken(heapText("qr-token")));
    QVERIFY(f.settle([&] { return result->has_value(); }));
    // The first star reaches the optional in the holder, the second the bool inside it. The
    // optional is known to be filled, because settle() has just waited for it.
    QVERIFY(!**result);
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, QStringLiteral("二维码登录失败")}));
    QVERIFY(f.secure("auth_token").isEmpty());
    QVERIFY(!f.client->token());
}

// The same route answers three times in turn, with a refusal, an incomplete session and a full
// one. Only the third may change the state, so the status is checked after each step.
void TestAuthAccount::deviceLockVerification()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));

    // A refusal is returned and changes nothing.
    f.api.backend.setRoute("POST", kVerifyPath, FakeReply::envelope(2, "验证码错误"));
    ApiResponse<> reply = QCoro::waitFor(f.auth->verifyDeviceLockLogin(heapText("123456"), heapText("t-1")));
    QCOMPARE(reply.message(), QStringLiteral("验证码错误"));
    QCOMPARE(f.state().status, AuthStatus::Unauthenticated);
    // The call takes the code first and the ticket second, while the body has them the other way
    // round. Comparing the full text would reveal a swap of these two strings.
    QCOMPARE(bodyOf(f.api.backend.requestsTo(kVerifyPath).first()), QStringLiteral(R"({"ticket":"t-1","code":"123456"})"));

    // A reply without a usable session.
    f.api.backend.setRoute("POST", kVerifyPath, FakeReply::envelope(0, "ok", boost::json::object{{"token", "t"}}));
    reply = QCoro::waitFor(f.auth->verifyDeviceLockLogin(heapText("123456"), heapText("t-1")));
    // The server's code was 0, but there was no user. Handing the 0 on would look like success to
    // the caller, so the service answers with -1 and a message of its own.
    QCOMPARE(reply.code(), -1);
    QCOMPARE(reply.message(), QStringLiteral("验证失败"));
    QCOMPARE(f.state().status, AuthStatus::Unauthenticated);

    f.api.backend.setRoute("POST", kVerifyPath, sessionReply(QStringLiteral("u-alice"), QStringLiteral("/uploads/x.png")));
    reply = QCoro::waitFor(f.auth->verifyDeviceLockLogin(heapText("123456"), heapText("t-1")));
    QVERIFY(reply.isSuccess());
    QCOMPARE(f.state().user->uuid, QStringLiteral("u-alice"));
    QVERIFY(!f.state().error);
    QCOMPARE(f.secure("auth_token"), QStringLiteral("tok-u-alice"));
    // Neither an avatar prefetch nor a key registration here.
    QVERIFY(f.api.backend.expectNoRequest(QStringLiteral("/uploads/x.png")));
    // The settings path is checked because a restore asks for the settings in plain and strict
    // mode alike, and uploads the key only in strict mode. The missing request shows that this
    // path does not even get as far as choosing.
    QVERIFY(f.api.backend.expectNoRequest(kSettingsPath));
}

// The data column is raw JSON text instead of a ready reply, so a row can also hold a null user or
// a bare string. The message column is what the caller gets, and the error column is what the
// state shows.
void TestAuthAccount::registration_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("inviteCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("storedToken");

    const QString user = jsonText(userJson(QStringLiteral("u-new")));
    // Registration accepts a numeric token and stores it as text, 12345 becoming "12345". Password
    // sign-in is stricter and refuses a number, as the row of the same name in
    // loginFailures_data() shows.
    QTest::newRow("numeric token") << R"({"token":12345,"user":)" + user + "}" << "INV" << 0 << "ok" << "" << "12345";
    QTest::newRow("no user") << R"({"token":"t"})" << "" << -1 << "注册响应格式错误" << "注册响应格式错误" << "";
    QTest::newRow("null user") << R"({"token":"t","user":null})" << "" << -1 << "注册响应格式错误"
                               << "注册响应格式错误" << "";
    // An empty token is treated like a missing member: the caller and the state get the same
    // format message.
    QTest::newRow("empty token") << R"({"token":"","user":)" + user + "}" << "" << -1 << "注册响应格式错误"
                                 << "注册响应格式错误" << "";
    // The members are present here, but the user cannot be read. In this case the caller gets a
    // short message and the state a longer one.
    QTest::newRow("user that does not read") << R"({"token":"t","user":{"uuid":5}})" << "" << -1 << "注册失败"
                                             << "注册失败，请稍后重试" << "";
    QTest::newRow("data not an object") << R"("t")" << "" << -1 << "注册失败" << "注册失败，请稍后重试" << "";
}

void TestAuthAccount::registration()
{
    QFETCH(QString, data);
    QFETCH(QString, inviteCode);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, error);
    QFETCH(QString, storedToken);
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    f.giveKeyPair(QStringLiteral("u-new"));
    // The row's text is pasted in as the data member. The last row, for example, becomes
    // {"code":0,"message":"ok","data":"t"}. The envelope's code is 0 in every row, so an expected
    // -1 has to come from the service.
    f.api.backend.setRoute("POST", kRegisterPath,
                           FakeReply::jsonText((R"({"code":0,"message":"ok","data":)" + data + "}").toStdString()));
    const ApiResponse<> reply = QCoro::waitFor(
        f.auth->registerAccount(heapText("neo"), heapText("pw"), heapText("尼奥"),
                                heapText("dev-1"), heapText("PC"), inviteCode));
    QCOMPARE(reply.code(), code);
    QCOMPARE(reply.message(), message);
    // A state without an error is mapped to an empty string, which is why the successful row has
    // "" in its error column.
    QCOMPARE(f.state().error.value_or(QString()), error);
    QCOMPARE(f.state().isAuthenticated(), code == 0);
    QCOMPARE(f.secure("auth_token"), storedToken);
    const QString body = bodyOf(f.api.backend.requestsTo(kRegisterPath).first());
    // The invite code is optional: if it is empty, the member is left out altogether instead of
    // being sent as an empty string. The closing brace is added last, so that it fits both forms.
    QCOMPARE(body, QStringLiteral(R"({"username":"neo","password":"pw","nickname":"尼奥","device_id":"dev-1",)"
                                  R"("device_type":"windows","device_name":"PC")")
                       + (inviteCode.isEmpty() ? QString() : QStringLiteral(R"(,"invite_code":"INV")")) + u'}');
    // A key must not be uploaded for a registration that failed, since no session exists to send
    // it with.
    QCOMPARE(f.api.backend.requestCount(kDeviceKeyPutPath), code == 0 ? 1 : 0);
}

// A new password calls for a new upload of the key backup, but only if the server accepted the
// change. The request counts add up over the test, so the second change is expected to bring the
// total to 2.
void TestAuthAccount::passwordChangesRefreshTheKeyBackup()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    // The keys of the account whose password changes.
    f.api.platform.secureStore.setEntry(QStringLiteral("user_id"), QStringLiteral("u-alice"));
    // The id and the key pair are stored after the restore has settled, so no session comes from
    // them. The reset has to work while signed out, finding the keys through the stored user id.
    f.giveKeyPair(QStringLiteral("u-alice"));
    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/auth/password/reset-by-code"), FakeReply::envelope(3, "验证码错误"));
    ApiResponse<> reply = QCoro::waitFor(
        f.auth->resetPasswordByCode(heapText("13800000000"), heapText("111111"), heapText("new-pw")));
    QCOMPARE(reply.code(), 3);
    QVERIFY(f.api.backend.expectNoRequest(kKeyBackupPath));

    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/auth/password/reset-by-code"), FakeReply::envelope(0, "ok"));
    reply = QCoro::waitFor(
        f.auth->resetPasswordByCode(heapText("13800000000"), heapText("111111"), heapText("new-pw")));
    QVERIFY(reply.isSuccess());
    QCOMPARE(bodyOf(f.api.backend.requestsTo(QStringLiteral("/api/v1/auth/password/reset-by-code")).last()),
             QStringLiteral(R"({"phone":"13800000000","code":"111111","new_password":"new-pw"})"));
    // The reply can be back before the backup has been sent, so the upload is waited for instead
    // of being checked at once.
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kKeyBackupPath) == 1; }));
    QCOMPARE(f.api.backend.requestsTo(kKeyBackupPath).first().method, QByteArray("PUT"));

    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/user/password/change-by-code"), FakeReply::envelope(0, "ok"));
    reply = QCoro::waitFor(f.auth->changePasswordByCode(heapText("222222"), heapText("newer-pw")));
    QVERIFY(reply.isSuccess());
    QCOMPARE(bodyOf(f.api.backend.requestsTo(QStringLiteral("/api/v1/user/password/change-by-code")).last()),
             QStringLiteral(R"({"code":"222222","new_password":"newer-pw"})"));
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kKeyBackupPath) == 2; }));

    // The code requests post no body and hand the reply back.
    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/user/account/send-delete-code"),
                           FakeReply::envelope(429, "请稍后再试"));
    // The server's code and message must reach the caller unchanged, here a request to wait before
    // asking again.
    reply = QCoro::waitFor(f.auth->sendDeleteAccountCode());
    QCOMPARE(reply.code(), 429);
    QCOMPARE(reply.message(), QStringLiteral("请稍后再试"));
}

void TestAuthAccount::bindPhoneReloadsTheUser()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    // Makes sure that the phone number is not there from the start, or the later check would prove
    // nothing.
    QVERIFY(!f.state().user->phone);

    boost::json::object withPhone = userJson(QStringLiteral("u-alice"));
    withPhone["phone"] = "13800000000";
    // The bind reply carries no user, so the user route is switched before the call, ready for the
    // reload that follows it.
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", withPhone));
    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/user/phone/bind"), FakeReply::envelope(0, "ok"));
    f.later();
    const ApiResponse<> reply = QCoro::waitFor(f.auth->bindPhone(heapText("13800000000"), heapText("654321")));
    QVERIFY(reply.isSuccess());
    QCOMPARE(f.state().user->phone, QStringLiteral("13800000000"));
    QCOMPARE(f.state().token, QStringLiteral("tok-u-alice"));
    // The stored copy has to change together with the state. Otherwise a restore without a
    // connection would bring back the user without the number.
    QCOMPARE(User::fromJson(*json::parseText(f.secure("auth_user_data")))->phone, QStringLiteral("13800000000"));
}

// The fields are nickname, username, avatar and bio, in that order. An empty pair of braces leaves
// a field unset and out of the body, while QString() sets it to empty and sends it as "". So "new
// avatar" sends the avatar and an empty bio, but neither of the names.
void TestAuthAccount::updateProfile_data()
{
    QTest::addColumn<ProfileUpdate>("update");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("oldFileKept");

    QTest::newRow("nickname only") << ProfileUpdate{QStringLiteral("新名字"), {}, {}, {}}
                                   << R"({"nickname":"新名字"})" << "/uploads/old.png" << true;
    // The path is sent as given, without a leading slash, while the state is expected to hold the
    // full address, the base URL followed by /uploads/new.png.
    QTest::newRow("new avatar") << ProfileUpdate{{}, {}, QStringLiteral("uploads/new.png"), QString()}
                                << R"({"avatar":"uploads/new.png","bio":""})" << "/uploads/new.png" << false;
    QTest::newRow("avatar cleared") << ProfileUpdate{{}, QStringLiteral("neo"), QString(), {}}
                                    << R"({"username":"neo","avatar":""})" << "" << false;
}

void TestAuthAccount::updateProfile()
{
    QFETCH(ProfileUpdate, update);
    QFETCH(QString, body);
    QFETCH(QString, avatar);
    QFETCH(bool, oldFileKept);
    AuthFixture f;
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/old.png"), FakeReply::raw("old", "image/png"));
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/new.png"), FakeReply::raw("new", "image/png"));
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"), QStringLiteral("/uploads/old.png"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    const QString oldUrl = f.api.backend.baseUrl() + QStringLiteral("/uploads/old.png");
    // The old avatar has to be in the cache before the update. Otherwise the later check that it
    // was removed would pass without anything having been removed.
    QVERIFY(f.waitFor([&] { return QFile::exists(AvatarCacheManager::filePathFor(oldUrl)); }));
    const User before = *f.state().user;

    f.api.backend.setRoute("PUT", kUserMePath, FakeReply::envelope(0, "ok"));
    const ApiResponse<> reply = QCoro::waitFor(f.auth->updateProfile(update));
    QVERIFY(reply.isSuccess());
    // Reads and writes of the user share one path. That the last request is the PUT shows that the
    // user was not fetched again, so the new values in the state come from the update itself.
    QCOMPARE(bodyOf(f.api.backend.requestsTo(kUserMePath).last()), body);
    QCOMPARE(f.api.backend.requestsTo(kUserMePath).last().method, QByteArray("PUT"));

    // The expected user is the earlier one with just the fields of the update replaced, so a field
    // that was lost or changed by mistake shows up in the comparison.
    User expected = before;
    expected.nickname = update.nickname.value_or(before.nickname);
    expected.username = update.username.value_or(before.username);
    if (update.bio)
        expected.bio = update.bio;
    // A filled column stands for an avatar below the base URL. An empty column together with an
    // avatar in the update means it was cleared, and the user then holds an empty string, not an
    // absent value.
    expected.avatar = avatar.isEmpty() ? (update.avatar ? std::optional<QString>(QString()) : before.avatar)
                                       : std::optional<QString>(f.api.backend.baseUrl() + avatar);
    QCOMPARE(*f.state().user, expected);
    QCOMPARE(f.state().user->premiumType, QStringLiteral("gold"));
    QCOMPARE(f.state().token, QStringLiteral("tok-u-alice"));
    // The old file is checked without a wait, so it has to be gone by the time updateProfile()
    // returns. The new one may arrive later and is waited for.
    QCOMPARE(QFile::exists(AvatarCacheManager::filePathFor(oldUrl)), oldFileKept);
    if (avatar == QLatin1String("/uploads/new.png"))
        QVERIFY(f.waitFor([&] { return QFile::exists(AvatarCacheManager::filePathFor(*expected.avatar)); }));
    // The backend has to be idle before counting, or a download still on its way in a row that
    // expects none would be missed.
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/uploads/new.png")), avatar == QLatin1String("/uploads/new.png") ? 1 : 0);

    // A refused update changes nothing locally.
    f.api.backend.setRoute("PUT", kUserMePath, FakeReply::envelope(1, "昵称不可用"));
    const User now = *f.state().user;
    QCOMPARE(QCoro::waitFor(f.auth->updateProfile(ProfileUpdate{QStringLiteral("x"), {}, {}, {}})).code(), 1);
    QCOMPARE(*f.state().user, now);
}

// The secrets are distinctive strings, so finding one in a log line cannot be a coincidence.
void TestAuthAccount::secretsNeverReachLogs()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    const LogCapture capture;
    // Every request fails on the transport, which is what gets logged.
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    // The calls are started one after the other without waiting, so they fail while the others may
    // still be pending.
    auto login = started(f.auth->login(heapText("alice"), heapText("pw-7f3a9c"), heapText("dev"),
                                       heapText("PC")));
    auto reset = started(f.auth->resetPasswordByCode(heapText("138"), heapText("code-5521"),
                                                     heapText("pw-new-88e1")));
    auto bind = started(f.auth->bindPhone(heapText("138"), heapText("code-9930")));
    auto verify = started(f.auth->verifyDeviceLockLogin(heapText("code-4410"), heapText("ticket-x")));
    // The log may be read only when every call has finished, or a line written late would escape
    // the search.
    QVERIFY(f.settle([&] { return login->has_value() && reset->has_value() && bind->has_value() && verify->has_value(); }));
    QCOMPARE(login->value().code(), -1);
    QCOMPARE(f.state().error, login->value().message());
    // With no lines captured, the loop below would pass without having checked anything.
    QVERIFY(!capture.lines().isEmpty());
    for (const QString &line : capture.lines()) {
        for (const char *secret : {"pw-7f3a9c", "code-5521", "pw-new-88e1", "code-9930", "code-4410"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

// Runs the tests with a QCoreApplication, which gives them an event loop without needing a
// display. The moc output is included at the end because the class with Q_OBJECT is defined in
// this source and must be known first.
QTEST_GUILESS_MAIN(TestAuthAccount)
#include "tst_auth_account.moc"
