/*
 * Follows a session from the restore at start, through token refresh, to expiry or logout, and
 * checks what survives each ending. Most tests store a session and script the backend before
 * start(), because the restore reads both. The main distinction is between a server that refuses
 * the account, which clears the local data, and one that gives no usable answer, which leaves it
 * alone. Races are staged with delayed replies and a clock that the test moves forward. The last
 * test checks that the socket's session source reports the same changes.
 */
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

#include "core/services/api/auth_socket_session.h"
#include "core/services/api/auth_test_fixture.h"
#include "core/utils/json/json_parse.h"
#include "core/services/push_notification_service.h"
#include "features/moments/providers/moment_notifier.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Stands in for a push service that is down, so that logout has to get past a step that throws.
class FailingPush final : public PushNotificationService
{
public:
    // Counted before the throw, so the test can tell that the step was tried, and tried once.
    int calls = 0;
    QCoro::Task<> clearToken() override
    {
        ++calls;
        throw std::runtime_error("push service down");
        // Not reached, but it makes the function a coroutine. The exception is then kept in the
        // task and appears when the task is awaited. Without it, the throw would happen at the
        // call itself.
        co_return;
    }
};

} // namespace

class TestAuthSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void restoreWithoutToken();
    void restoreWithValidToken_data();
    void restoreWithValidToken();
    void restoreWhileServerUnreachable_data();
    void restoreWhileServerUnreachable();
    void serverRefusalSignsOut_data();
    void serverRefusalSignsOut();
    void unreadableKeyringStartsSignedOutWithoutAnAlarm();
    void expiryKeepsLocalData();
    void fetchOvertakenBySignOut();

    void logoutRunsEveryStep_data();
    void logoutRunsEveryStep();

    void resumeRecoveryAtMostEvery180s();
    void resumeCompletesAnIncompleteSession();
    void resumeOvertakenBySignOutStaysSignedOut();

    void socketFollowsTheSession();
};

// Without a stored token there is nothing to ask the server about, so the restore must end without
// a request and without an error.
void TestAuthSession::restoreWithoutToken()
{
    AuthFixture f;
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    QVERIFY(!f.state().error);
    QCOMPARE(f.api.backend.requestCount(kUserMePath), 0);
}

void TestAuthSession::restoreWithValidToken_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("registers");
    QTest::newRow("plain") << "plain" << false;
    QTest::newRow("strict") << "strict" << true;
}

void TestAuthSession::restoreWithValidToken()
{
    QFETCH(QString, mode);
    QFETCH(bool, registers);
    AuthFixture f;
    f.setCryptoMode(mode.toLatin1().constData());
    // The two flags leave out the stored user and the user id, so only the token is there. What
    // the test later finds under those entries must have been written by the restore.
    f.rememberSession(QStringLiteral("u-alice"), false, false);
    f.giveKeyPair(QStringLiteral("u-alice"));
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/alice.png"), FakeReply::raw("png", "image/png"));
    f.replyUser(QStringLiteral("u-alice"), QStringLiteral("/uploads/alice.png"));
    f.start();
    // start() returns before the restore has ended, so observers first see Initial and must not
    // take it for signed out.
    QCOMPARE(f.state().status, AuthStatus::Initial);

    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    QCOMPARE(f.state().user->uuid, QStringLiteral("u-alice"));
    QCOMPARE(f.state().token, QStringLiteral("tok-u-alice"));
    QCOMPARE(f.client->token(), QStringLiteral("tok-u-alice"));
    QCOMPARE(f.api.backend.requestsTo(kUserMePath).first().header("Authorization"), QByteArray("Bearer tok-u-alice"));
    QCOMPARE(f.secure("user_id"), QStringLiteral("u-alice"));
    // Both sides are optionals, so this also fails if the stored text cannot be read as a user.
    QCOMPARE(User::fromJson(*json::parseText(f.secure("auth_user_data"))), f.state().user);
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(QStringLiteral("/uploads/alice.png")) == 1; }));

    // The key is registered on a restore only under the strict mode.
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kSettingsPath) == 1; }));
    if (registers)
        QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kDeviceKeyPutPath) == 1; }));
    // The waits above only show that the expected requests came. Once the backend is idle, the
    // exact counts also rule out an unwanted or repeated upload.
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.api.backend.requestCount(kDeviceKeyPutPath), registers ? 1 : 0);
    // Backing up the keys belongs to a password sign-in. A restore has no password at hand and
    // leaves the backup alone.
    QCOMPARE(f.api.backend.requestCount(kKeyBackupPath), 0);
}

// None of these replies says that the account was refused: the connection fails, the server is
// busy or broken, or the answer cannot be read. The two flags choose what is stored besides the
// token, the full user record and the user id.
void TestAuthSession::restoreWhileServerUnreachable_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("record");
    QTest::addColumn<bool>("userId");

    const FakeReply dropped = FakeReply::dropped();
    const FakeReply maintenance = FakeReply::jsonText(R"({"code":503,"message":"维护中"})", 503);
    // The HTTP status is 200 and only the code in the envelope reports the failure, so looking at
    // the status alone would not be enough.
    const FakeReply envelope5xx = FakeReply::envelope(500, "internal", 200);
    QTest::newRow("dropped, stored user") << dropped << true << true;
    QTest::newRow("dropped, user id only") << dropped << false << true;
    QTest::newRow("dropped, nothing stored") << dropped << false << false;
    QTest::newRow("503 maintenance, stored user") << maintenance << true << true;
    QTest::newRow("503 maintenance, nothing stored") << maintenance << false << false;
    QTest::newRow("bare 502") << FakeReply::raw("<html>bad gateway</html>", "text/html", 502) << true << true;
    // A 404 without an envelope did not come from the API in its own format, so it says nothing
    // about the account. The same status with an envelope signs the user out in
    // serverRefusalSignsOut_data().
    QTest::newRow("bare 404 from a proxy") << FakeReply::raw("not here", "text/plain", 404) << false << true;
    QTest::newRow("code 500 in the envelope") << envelope5xx << true << true;
    QTest::newRow("429") << FakeReply::envelope(429, "slow down", 429) << true << true;
    QTest::newRow("408") << FakeReply::raw("", "text/plain", 408) << true << true;
    QTest::newRow("not JSON") << FakeReply::raw("<html>portal</html>", "text/html") << true << true;
    QTest::newRow("user that does not read") << FakeReply::envelope(0, "ok", boost::json::object{{"status", "1"}})
                                             << true << true;
}

void TestAuthSession::restoreWhileServerUnreachable()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, record);
    QFETCH(bool, userId);
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"), record, userId);
    f.keepLocalData(QStringLiteral("u-alice"));
    f.api.backend.setRoute("GET", kUserMePath, reply);
    f.start();
    QVERIFY(f.settle([&] { return f.state().status != AuthStatus::Initial; }));

    // Either the record or the id is enough to go on offline. With only the id, the user has the
    // right uuid but an empty nickname, as the name is found only in the record.
    if (record || userId) {
        QVERIFY(f.state().isAuthenticated());
        QCOMPARE(f.state().user->uuid, QStringLiteral("u-alice"));
        QCOMPARE(f.state().user->nickname, record ? QStringLiteral("小明") : QString());
        QCOMPARE(f.state().token, QStringLiteral("tok-u-alice"));
        QCOMPARE(f.client->token(), QStringLiteral("tok-u-alice"));
        QVERIFY(!f.state().error);
    } else {
        // A token alone does not say who the user is, so there is no session to show. The token
        // still stays in the store, which lets resumeCompletesAnIncompleteSession() pick it up
        // later.
        QCOMPARE(f.state().status, AuthStatus::Unauthenticated);
        QCOMPARE(f.state().error, QStringLiteral("网络异常，请检查网络后重试"));
        QVERIFY(!f.state().token);
    }
    // Nobody was signed out: the session and every unsent text are still there.
    QCOMPARE(f.secure("auth_token"), QStringLiteral("tok-u-alice"));
    QVERIFY(f.keepsLocalData());
    QVERIFY(f.api.platform.preferences.contains(QStringLiteral("recent_emojis")));
}

// In these rows the server answers in its own envelope with a verdict on the account. That decides
// the matter whether the HTTP status is left at its default, 403 or 404.
void TestAuthSession::serverRefusalSignsOut_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused in the envelope") << FakeReply::envelope(1, "用户不存在");
    QTest::newRow("403 with envelope") << FakeReply::envelope(40301, "账号已封禁", 403);
    QTest::newRow("404 with envelope") << FakeReply::envelope(404, "用户不存在", 404);
}

// A refused account loses everything kept on the device. This is the opposite of
// expiryKeepsLocalData(), where the same user is expected to come back.
void TestAuthSession::serverRefusalSignsOut()
{
    QFETCH(FakeReply, reply);
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.keepLocalData(QStringLiteral("u-alice"));
    f.api.backend.setRoute("GET", kUserMePath, reply);
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    // The state changes before the clean-up has finished, so the data needs a wait of its own.
    QVERIFY(f.waitFor([&] { return f.keepsNoLocalData(); }));
    QVERIFY(!f.state().error);
    QVERIFY(!f.client->token());
    QVERIFY(f.api.platform.secureStore.entries().isEmpty());
    QVERIFY(!f.api.platform.preferences.contains(AuthService::kDataOwnerKey));
}

void TestAuthSession::unreadableKeyringStartsSignedOutWithoutAnAlarm()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    // The failure is switched on after the session was stored and before start(), so it is the
    // restore that runs into it.
    f.api.platform.secureStore.setFailing(InMemorySecureStore::Operation::Read);
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    QCOMPARE(f.state().error, std::nullopt);
    // A store that cannot be read is no reason to drop the session, so the entry must be left as
    // it was.
    QCOMPARE(f.secure("auth_token"), QStringLiteral("tok-u-alice"));
}

// An expired token ends the session but says nothing against the account, so contacts and unsent
// messages stay until someone signs in.
void TestAuthSession::expiryKeepsLocalData()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.keepLocalData(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));

    // The token is refused and cannot be refreshed.
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(401, "unauthorized", 401));
    // Both routes have to refuse: the 401 for the user leads to a refresh, and only the failure of
    // the refresh ends the session.
    f.api.backend.setRoute("POST", kRefreshPath, FakeReply::envelope(401, "令牌已失效", 401));
    f.later();
    auto done = started(f.auth->getCurrentUser());
    QVERIFY(f.waitFor([&] { return done->has_value(); }));
    // The error is the message of the refresh reply. The text "unauthorized" of the first refusal
    // is not shown.
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, QStringLiteral("令牌已失效")}));
    QVERIFY(f.waitFor([&] { return f.secure("auth_token").isEmpty(); }));
    QVERIFY(f.keepsLocalData());

    // The next start finds no session, and the data waits for its account.
    f.auth.reset();
    // The service was destroyed above while the fixture kept its stores and its queue, so this
    // start sees what a new run of the program would find.
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    QVERIFY(!f.state().error);
    QCOMPARE(f.storedContacts(), 1);
    QCOMPARE(f.queue.messages().size(), 1);
}

// The delayed reply is a valid user with code 0. If it were still applied after the logout, it
// would sign the user in again.
void TestAuthSession::fetchOvertakenBySignOut()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", userJson(QStringLiteral("u-alice"))).after(2s));
    f.start();
    // The logout may begin only when the request is on its way, or there would be no late reply to
    // ignore.
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kUserMePath) == 1; }));
    auto signedOut = started(f.auth->logout());
    QVERIFY(f.waitFor([&] { return signedOut->has_value(); }));
    // Three seconds go past the delay of two, so the reply is delivered now, after the logout has
    // ended.
    f.api.clock.advance(3s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, std::nullopt}));
    QVERIFY(f.api.platform.secureStore.entries().isEmpty());
}

// The reason is trimmed before it is shown. One that is blank leaves no error at all, instead of
// an empty message.
void TestAuthSession::logoutRunsEveryStep_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("error");
    QTest::newRow("trimmed") << "  已在其他设备登录 " << "已在其他设备登录";
    QTest::newRow("blank") << "   " << "";
}

// Two steps are made to fail, clearing the push token and removing the stored entries. The
// remaining steps must still run, and in the right order.
void TestAuthSession::logoutRunsEveryStep()
{
    QFETCH(QString, reason);
    QFETCH(QString, error);
    AuthFixture f;
    auto push = std::make_shared<FailingPush>();
    // The replacement goes in before start(), so that the calls are counted on the same object
    // that the logout uses.
    f.container.overrideWithValue(pushNotificationServiceProvider, std::shared_ptr<PushNotificationService>(push));
    f.container.read(pushNotificationServiceProvider);
    auto moments = f.container.read(momentProvider);
    // The values differ from a default MomentState, so that the reset is visible as a change and
    // can be compared with MomentState{} at the end.
    moments->setState(MomentState{.isLoading = false, .hasMore = false, .isInitialized = true, .unreadCount = 5});
    f.rememberSession(QStringLiteral("u-alice"));
    f.keepLocalData(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));

    // The keyring refuses to forget: every other step still runs.
    f.api.platform.secureStore.setFailing(InMemorySecureStore::Operation::Remove);
    // Recording begins after the sign-in, so the first entry is the first change the logout makes.
    QList<AuthState> seen;
    connect(f.auth.get(), &NotifierBase::stateChanged, this, [&] { seen.append(f.state()); });
    // The moments reset follows the push token and comes before the credentials and the
    // per-user preferences are cleared, and before the queue is emptied.
    std::optional<bool> resetInOrder;
    // The order is judged at the moment the moments change. If they are never reset, the optional
    // stays empty, so the comparison with true fails for a missing reset as well as for a wrong
    // order.
    connect(moments.get(), &NotifierBase::stateChanged, this, [&] {
        resetInOrder = push->calls == 1 && f.api.platform.preferences.contains(QStringLiteral("recent_emojis"))
                       && !f.queue.messages().isEmpty();
    });
    auto done = started(f.auth->forceLogout(reason));
    QVERIFY(f.waitFor([&] { return done->has_value(); }));

    const AuthState expected{AuthStatus::Unauthenticated, std::nullopt, std::nullopt,
                             error.isEmpty() ? std::nullopt : std::optional<QString>(error)};
    QVERIFY(!seen.isEmpty());
    // The very first change already shows the user signed out with the reason. Observers need not
    // wait for the slower steps, and the last state must still be the same.
    QCOMPARE(seen.first(), expected);
    QCOMPARE(f.state(), expected);
    QCOMPARE(push->calls, 1);
    QCOMPARE(moments->state(), MomentState{});
    QCOMPARE(resetInOrder, std::optional<bool>(true));
    // The secure store is left out of these checks, because removing from it was made to fail.
    QVERIFY(!f.client->token());
    QCOMPARE(f.storedContacts(), 0);
    QVERIFY(f.queue.messages().isEmpty());
    QVERIFY(!f.api.platform.preferences.contains(QStringLiteral("recent_emojis")));
    QVERIFY(!f.api.platform.preferences.contains(AuthService::kDataOwnerKey));
}

void TestAuthSession::resumeRecoveryAtMostEvery180s()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    f.api.backend.setRoute("POST", kRefreshPath, [](const RecordedRequest &request) {
        // The answer depends on the token sent: tok-u-alice gets tok-2, any other token gets
        // tok-3. Seeing tok-3 later therefore shows that the second refresh no longer used the
        // first token.
        const int n = request.header("Authorization").endsWith("tok-u-alice") ? 1 : 2;
        return FakeReply::envelope(0, "ok", boost::json::object{{"token", "tok-" + std::to_string(n + 1)}});
    });

    auto first = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return first->has_value(); }));
    QCOMPARE(f.api.backend.requestCount(kRefreshPath), 1);
    QCOMPARE(f.state().token, QStringLiteral("tok-2"));
    QVERIFY(f.state().isAuthenticated());

    // One second short of the limit the call still completes, but sends nothing. One more second
    // makes exactly 180, and that is already enough for the next refresh.
    f.api.clock.advance(179s);
    auto early = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return early->has_value(); }));
    QCOMPARE(f.api.backend.requestCount(kRefreshPath), 1);

    f.api.clock.advance(1s);
    auto due = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return due->has_value(); }));
    QCOMPARE(f.api.backend.requestCount(kRefreshPath), 2);
    QCOMPARE(f.state().token, QStringLiteral("tok-3"));
    QCOMPARE(f.secure("auth_token"), QStringLiteral("tok-3"));
}

// Here the restore found a token but could not learn whose it was. Resuming must finish that
// restore by reading the user, not refresh the token, hence the count of zero refreshes at the
// end.
void TestAuthSession::resumeCompletesAnIncompleteSession()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"), false, false);
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::dropped());
    f.start();
    QVERIFY(f.settle([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    QCOMPARE(f.state().error, QStringLiteral("网络异常，请检查网络后重试"));

    // Back in front with the network back: the kept session is picked up again.
    f.replyUser(QStringLiteral("u-alice"));
    auto done = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return done->has_value(); }));
    QVERIFY(f.state().isAuthenticated());
    QCOMPARE(f.state().user->uuid, QStringLiteral("u-alice"));
    QVERIFY(!f.state().error);
    QCOMPARE(f.api.backend.requestCount(kRefreshPath), 0);
}

// The refresh succeeds, but only after the logout. Its new token must be dropped, or the user
// would be signed in again without asking for it.
void TestAuthSession::resumeOvertakenBySignOutStaysSignedOut()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    f.api.backend.setRoute("POST", kRefreshPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"token", "tok-new"}}).after(2s));
    auto resumed = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return f.api.backend.requestCount(kRefreshPath) == 1; }));
    auto signedOut = started(f.auth->logout());
    QVERIFY(f.waitFor([&] { return signedOut->has_value(); }));
    f.api.clock.advance(3s);
    // The overtaken call has to come to its end as well, so that whoever awaits it is not left
    // hanging.
    QVERIFY(f.waitFor([&] { return resumed->has_value(); }));
    QCOMPARE(f.state(), (AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, std::nullopt}));
}

void TestAuthSession::socketFollowsTheSession()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    // Created while the restore is still running, so that it starts without a token and the
    // sign-in is reported as a change.
    AuthSocketSession source(f.auth);
    QVERIFY(!source.current().hasToken());
    QStringList changes;
    // Each change is written as previous->next, with a dash for no token. The first entry,
    // "-->tok-u-alice", is thus a dash, the arrow and the token.
    connect(&source, &SocketSessionSource::changed, this, [&](const SocketSession &previous, const SocketSession &next) {
        changes.append(previous.token.value_or(QStringLiteral("-")) + QStringLiteral("->")
                       + next.token.value_or(QStringLiteral("-")));
    });
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    QVERIFY(source.current().hasToken());

    f.api.backend.setRoute("POST", kRefreshPath, FakeReply::envelope(0, "ok", boost::json::object{{"token", "tok-2"}}));
    auto resumed = started(f.auth->ensureSessionRecoveredOnResume());
    QVERIFY(f.waitFor([&] { return resumed->has_value(); }));
    QCOMPARE(f.state().token, QStringLiteral("tok-2"));
    auto done = started(f.auth->logout());
    QVERIFY(f.waitFor([&] { return done->has_value(); }));
    // The exact list shows that a refresh is reported like a sign-in or a logout, and that changes
    // of the auth state which leave the socket's session as it was are not reported.
    QCOMPARE(changes, QStringList({"-->tok-u-alice", "tok-u-alice->tok-2", "tok-2->-"}));
    QVERIFY(!source.current().authenticated);
}

// A core application is enough here too: the tests need an event loop for timers and network
// replies, but no window.
QTEST_GUILESS_MAIN(TestAuthSession)
#include "tst_auth_session.moc"
