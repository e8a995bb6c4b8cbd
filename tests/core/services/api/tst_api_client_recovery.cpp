/*
 * Checks how an ApiClient recovers by itself: from a 401 by refreshing the token and replaying the
 * request, and from a failed transfer by pausing, retrying and asking for another server node.
 * Pauses and timeouts run on a virtual clock that also records which timers were set and when. A
 * test must therefore wait until the timer it expects has been set before advancing the clock, or
 * the advance is lost. The failover handler is process-wide state in ApiConfig, set before the
 * request is started. Results are judged by the response, the recorded requests, the clock's
 * record and the token left behind.
 */
#include <QtTest>

#include <boost/json.hpp>

#include <stdexcept>

#include "core/services/api/api_client.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/authed_api_client.h"
#include "support/log_capture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace json = boost::json;

namespace {

const QString refreshPath = QStringLiteral("/api/v1/auth/refresh");

// The new token travels as data.token of a success envelope.
FakeReply refreshedTo(const char *token)
{
    return FakeReply::envelope(0, "ok", json::object{{"token", token}});
}

// Answers 200 to requests that carry the given token, 401 to the others.
FakeBackend::Handler acceptingOnly(QByteArray token)
{
    // The token is captured by value because the handler outlives this call. It is asked anew for
    // each request, so the same route turns down the original and accepts the replay.
    return [token](const RecordedRequest &request) {
        if (request.header("Authorization") == "Bearer " + token)
            return FakeReply::envelope(0, "ok", json::object{{"path", request.path.toStdString()}});
        // Here 401 is both the envelope's code and, as the third argument, the HTTP status.
        return FakeReply::envelope(401, "token expired", 401);
    };
}

// Failover calls as server discovery would get them: the virtual time of each and the
// node handed back.
struct FailoverLog
{
    // The handler keeps pointers to this object and to the clock, so both must outlive the
    // requests. Declaring the log after the fixture gives that order. Without a nextNode it
    // answers that no other node was found.
    explicit FailoverLog(RecordingScheduler &clock, std::optional<QString> nextNode = std::nullopt)
    {
        ApiConfig::setFailoverHandler([this, &clock, nextNode](QString) -> QCoro::Task<std::optional<QString>> {
            at.append(clock.elapsed().count());
            // The configured server is switched before the node is handed back, so the replay
            // already resolves its address to the new one.
            if (nextNode)
                ApiConfig::updateServer(*nextNode);
            co_return nextNode;
        });
    }
    // Takes the handler out again, since it would otherwise point to a log that no longer exists.
    ~FailoverLog() { ApiConfig::setFailoverHandler({}); }

    QList<qint64> at;
};

// A transfer refused at connecting sets this timer once, and one that connects sets it twice. Its
// count therefore tells both how many transfers were made and how far they got.
constexpr auto connectTimer = 30000ms; // also the receive timer

} // namespace

class TestApiClientRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void concurrent401sShareOneRefresh();
    void clientSigningAsTheSessionSharesItsTokenAndRefresh();
    void joinedGetGetsTheOutcomeAfterTheRefresh();
    void noRefreshForLoginRefreshOrWithoutToken();
    void refusedOrFailedRefresh_data();
    void refusedOrFailedRefresh();
    void replayRefusedAgainEndsTheSessionWithoutSecondRefresh();
    void replayFailingInTransitKeepsTheSession();
    void refreshTokenSilently();
    void refusedConnectionRetriesThenFailsOverPerLevel();
    void failoverReplaysOnTheNewNode();
    void retryGoesToTheNodeTheClientIsOnNow();
    void loginIsRetriedButNeverFailsOver();
    void errorRepliesAreNotRetried_data();
    void errorRepliesAreNotRetried();
    void hungServerEndsInTheReceiveTimeout();
    void postThatMayHaveReachedTheServerIsNotRepeated();
    void disposeDuringRetryEndsAtOnce();
    void failingFailoverEndsWithTheRequestsOwnFailure();
    void throwingCallbackStillGivesAResult();
    void logsCarryNoSecrets();
};

// The first 401 starts a refresh and the others wait for the same one. When it is done, each
// request is replayed once with the new token: three originals, one refresh, three replays.
// Listener and secure store see the new token, and no expiry is reported.
void TestApiClientRecovery::concurrent401sShareOneRefresh()
{
    ApiFixture f;
    for (const char *path : {"/api/v1/a", "/api/v1/b", "/api/v1/c"})
        f.backend.setRoute("POST", path, acceptingOnly("new"));
    // The delay holds the refresh open until all three requests have met their 401. A refresh that
    // finished sooner would not show that they share it.
    f.backend.setRoute("POST", refreshPath, refreshedTo("new").after(100ms));
    ApiClient client;
    client.setToken(QStringLiteral("old"));
    QStringList refreshed;
    client.setOnTokenRefreshed([&](QString token) { refreshed.append(token); });
    int expired = 0;
    client.setOnTokenExpired([&](std::optional<QString>) { ++expired; });

    const auto a = started(client.post("/a"));
    const auto b = started(client.post("/b"));
    const auto c = started(client.post("/c"));
    QVERIFY(f.backend.waitForRequests(refreshPath, 1));
    QTRY_COMPARE(f.backend.requests().size(), 4); // all three 401s arrived while the refresh waits
    f.clock.advance(100ms);
    QTRY_VERIFY(a->has_value() && b->has_value() && c->has_value());

    for (const auto &result : {a, b, c})
        QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
    QCOMPARE(f.backend.requestCount(refreshPath), 1);
    // The refresh is signed with the token it is meant to replace.
    QCOMPARE(f.backend.requestsTo(refreshPath)[0].header("Authorization"), QByteArray("Bearer old"));
    for (const char *path : {"/api/v1/a", "/api/v1/b", "/api/v1/c"}) {
        const auto sent = f.backend.requestsTo(path);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].header("Authorization"), QByteArray("Bearer new"));
    }
    QCOMPARE(refreshed, QStringList{"new"});
    QCOMPARE(client.token(), QStringLiteral("new"));
    QCOMPARE(f.platform.secureStore.entries().value("auth_token"), QStringLiteral("new"));
    QCOMPARE(expired, 0);
}

// Without a keyring that can be read or written: the token lives in the session's memory,
// and a refreshed token that cannot be stored still serves the session (kept instead of
// failing the refresh, which would fail every request that needed it).
void TestApiClientRecovery::clientSigningAsTheSessionSharesItsTokenAndRefresh()
{
    ApiFixture f;
    f.platform.secureStore.setFailing(InMemorySecureStore::Operation::Read | InMemorySecureStore::Operation::Write
                                      | InMemorySecureStore::Operation::Remove);
    for (const char *path : {"/api/v1/a", "/api/v1/b"})
        f.backend.setRoute("POST", path, acceptingOnly("new"));
    f.backend.setRoute("POST", refreshPath, refreshedTo("new").after(100ms));
    auto session = std::make_shared<ApiClient>();
    session->setToken(QStringLiteral("old"));
    QStringList refreshed;
    session->setOnTokenRefreshed([&](QString token) { refreshed.append(token); });
    // The session has to be installed before newAuthedApiClient() is called, because the new
    // client takes its token from it and not from the store, which fails here.
    installSessionApiClient(session);
    const std::shared_ptr<ApiClient> own = newAuthedApiClient();
    QCOMPARE(own->token(), QStringLiteral("old"));

    // Both clients run into a 401 with the old token. One refresh must serve them both, and its
    // result must land in the session, whose listener hears of it once.
    const auto mine = started(own->post("/a"));
    const auto theirs = started(session->post("/b"));
    QVERIFY(f.backend.waitForRequests(refreshPath, 1));
    f.clock.advance(100ms);
    QTRY_VERIFY(mine->has_value() && theirs->has_value());
    QVERIFY2((*mine)->isSuccess(), qPrintable((*mine)->message()));
    QVERIFY2((*theirs)->isSuccess(), qPrintable((*theirs)->message()));
    QCOMPARE(f.backend.requestCount(refreshPath), 1);
    const auto sent = f.backend.requestsTo("/api/v1/a");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer old"));
    QCOMPARE(sent[1].header("Authorization"), QByteArray("Bearer new"));
    QCOMPARE(session->token(), QStringLiteral("new"));
    QCOMPARE(refreshed, QStringList{"new"});

    // The session's end is the end of the signature: nothing is sent with a token it no longer holds.
    session->dispose();
    // Empties the record so that the first entry for /api/v1/a below is the request made after the
    // session's end.
    f.backend.clearRequests();
    // The second client is not disposed along with the session. It still sends, but unsigned, and
    // the route answers that with a 401.
    QVERIFY(QCoro::waitFor(own->post("/a")).code() != 0);
    QVERIFY(f.backend.requestsTo("/api/v1/a").value(0).header("Authorization").isEmpty());
    QVERIFY(!own->token());
    QVERIFY(!newAuthedApiClient()->token());
}

// A GET that joined another must not be handed the 401 that started the refresh. It waits for the
// replay and gets the same data as the first caller.
void TestApiClientRecovery::joinedGetGetsTheOutcomeAfterTheRefresh()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/feed", acceptingOnly("new"));
    f.backend.setRoute("POST", refreshPath, refreshedTo("new"));
    ApiClient client;
    client.setToken(QStringLiteral("old"));

    const auto first = started(client.get("/feed"));
    const auto joined = started(client.get("/feed"));
    QTRY_VERIFY(first->has_value() && joined->has_value());
    QVERIFY((*first)->isSuccess());
    QVERIFY((*joined)->isSuccess());
    QCOMPARE((*joined)->data(), (*first)->data());
    // The original and its replay; the replay was neither throttled nor coalesced.
    QCOMPARE(f.backend.requestCount("/api/v1/feed"), 2);
}

// On the login path a 401 means wrong credentials, so its message goes to the caller and nothing
// is refreshed. The refresh paths are left out as well, which keeps a refused refresh from
// starting another. Without a token there is no session to renew or to end.
void TestApiClientRecovery::noRefreshForLoginRefreshOrWithoutToken()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/auth/login", FakeReply::envelope(401, "密码错误", 401));
    f.backend.setRoute("POST", "/api/v1/auth/refresh-device", FakeReply::raw({}, {}, 401));
    f.backend.setRoute("POST", "/api/v1/me", FakeReply::raw({}, {}, 401));
    ApiClient client;
    client.setToken(QStringLiteral("t"));
    int expired = 0;
    client.setOnTokenExpired([&](std::optional<QString>) { ++expired; });

    const ApiResponse<> login = QCoro::waitFor(client.post("/auth/login"));
    QCOMPARE(login.code(), 401);
    QCOMPARE(login.message(), QStringLiteral("密码错误"));
    QCoro::waitFor(client.post("/auth/refresh-device"));
    client.setToken(std::nullopt);
    const ApiResponse<> anonymous = QCoro::waitFor(client.post("/me"));
    QCOMPARE(anonymous.code(), 401);
    // The reply had an empty body, so the text for the status 401 stands in.
    QCOMPARE(anonymous.message(), QStringLiteral("登录已过期，请重新登录"));

    QCOMPARE(f.backend.requestCount(refreshPath), 0);
    QCOMPARE(expired, 0);
}

// What matters is whether the server decided about the session. A refusal ends it, even with
// status 200 or when the token is merely absent. A 500 or a broken connection says nothing about
// the token, so the session stays and the caller sees a network failure.
void TestApiClientRecovery::refusedOrFailedRefresh_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<bool>("endsSession");
    QTest::addColumn<std::optional<QString>>("expiredMessage");
    QTest::addColumn<QString>("message");
    const QString relogin = QStringLiteral("登录已过期，请重新登录");
    QTest::newRow("200 with code 1") << FakeReply::envelope(1, " 会话已失效 ") << true << std::optional<QString>("会话已失效")
                                     << relogin;
    // A success code without a token counts as a refusal. The empty message reaches the listener
    // as nullopt, not as an empty text.
    QTest::newRow("200 without token") << FakeReply::envelope(0, "", json::object{}) << true << std::optional<QString>()
                                       << relogin;
    QTest::newRow("403 refusal") << FakeReply::envelope(403, "设备已下线", 403) << true << std::optional<QString>("设备已下线")
                                 << relogin;
    QTest::newRow("500") << FakeReply::raw("busy", "text/plain", 500) << false << std::optional<QString>()
                         << "网络连接失败，请检查网络设置";
    QTest::newRow("dropped") << FakeReply::dropped() << false << std::optional<QString>() << "网络连接失败，请检查网络设置";
}

void TestApiClientRecovery::refusedOrFailedRefresh()
{
    QFETCH(FakeReply, answer);
    QFETCH(bool, endsSession);
    QFETCH(std::optional<QString>, expiredMessage);
    QFETCH(QString, message);
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/me", FakeReply::raw({}, {}, 401));
    f.backend.setRoute("POST", refreshPath, answer);
    f.platform.secureStore.setEntry("auth_token", "old");
    f.platform.secureStore.setEntry("user_id", "u1");
    ApiClient client;
    client.setToken(QStringLiteral("old"));
    QList<std::optional<QString>> expired;
    client.setOnTokenExpired([&](std::optional<QString> text) { expired.append(text); });

    const ApiResponse<> response = QCoro::waitFor(client.post("/me"));
    QCOMPARE(response.message(), message);
    // Without a new token there is nothing to replay with, so the request was sent once.
    QCOMPARE(f.backend.requestCount("/api/v1/me"), 1);
    if (endsSession) {
        QCOMPARE(response.code(), 401);
        QCOMPARE(expired, QList<std::optional<QString>>{expiredMessage});
        QCOMPARE(client.token(), std::nullopt);
        // The stored entries may be removed after the response has arrived, so this waits. The
        // user id has to go along with the token.
        QTRY_VERIFY(f.platform.secureStore.entries().isEmpty());
    } else {
        // The server did answer the request with 401, but the caller gets -1: a 401 would tell it
        // that the session is over, and it is not.
        QCOMPARE(response.code(), -1);
        QVERIFY(expired.isEmpty());
        QCOMPARE(client.token(), QStringLiteral("old"));
        QCOMPARE(f.platform.secureStore.entries().value("auth_token"), QStringLiteral("old"));
    }
}

// A new token that is refused as well ends the session at once. Refreshing again could go round
// forever, so the counts stop at two requests and one refresh. The listener gets the message of
// the second 401.
void TestApiClientRecovery::replayRefusedAgainEndsTheSessionWithoutSecondRefresh()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/me", FakeReply::envelope(401, "新令牌也无效", 401));
    f.backend.setRoute("POST", refreshPath, refreshedTo("new"));
    ApiClient client;
    client.setToken(QStringLiteral("old"));
    QList<std::optional<QString>> expired;
    client.setOnTokenExpired([&](std::optional<QString> text) { expired.append(text); });

    const ApiResponse<> response = QCoro::waitFor(client.post("/me"));
    QCOMPARE(response.code(), 401);
    QCOMPARE(response.message(), QStringLiteral("新令牌也无效"));
    QCOMPARE(f.backend.requestCount(refreshPath), 1);
    QCOMPARE(f.backend.requestCount("/api/v1/me"), 2);
    QCOMPARE(expired, QList<std::optional<QString>>{QStringLiteral("新令牌也无效")});
    QCOMPARE(client.token(), std::nullopt);
}

void TestApiClientRecovery::replayFailingInTransitKeepsTheSession()
{
    ApiFixture f;
    // The replay reaches the server and the connection breaks: it is not sent again, and
    // the refreshed session stands.
    f.backend.setRoute("POST", "/api/v1/send", QList<FakeReply>{FakeReply::raw({}, {}, 401), FakeReply::dropped()});
    f.backend.setRoute("POST", refreshPath, refreshedTo("new"));
    ApiClient client;
    client.setToken(QStringLiteral("old"));
    int expired = 0;
    client.setOnTokenExpired([&](std::optional<QString>) { ++expired; });

    const ApiResponse<> response = QCoro::waitFor(client.post("/send"));
    QCOMPARE(response.code(), -1);
    QCOMPARE(response.message(), QStringLiteral("网络连接失败，请检查网络设置"));
    QCOMPARE(expired, 0);
    QCOMPARE(client.token(), QStringLiteral("new"));
    QCOMPARE(f.platform.secureStore.entries().value("auth_token"), QStringLiteral("new"));
    QCOMPARE(f.backend.requestsTo("/api/v1/send").last().header("Authorization"), QByteArray("Bearer new"));
    // No retry pause was ever set: a POST that was under way when the connection broke may have
    // been carried out.
    QCOMPARE(f.clock.countOf(500ms), 0);
}

void TestApiClientRecovery::refreshTokenSilently()
{
    ApiFixture f;
    f.backend.setRoute("POST", refreshPath, refreshedTo("fresh").after(50ms));
    ApiClient client;
    // An empty token counts as none: the result is nullopt, and no refresh is sent.
    client.setToken(QString());
    QCOMPARE(QCoro::waitFor(client.refreshTokenSilently()), std::nullopt);
    QCOMPARE(f.backend.requestCount(refreshPath), 0);

    client.setToken(QStringLiteral("stale"));
    // Silent refreshes share the one under way, just as requests that met a 401 do, so both
    // callers get the same new token from a single request.
    const auto first = started(client.refreshTokenSilently());
    const auto second = started(client.refreshTokenSilently());
    QVERIFY(f.backend.waitForRequests(refreshPath, 1));
    f.clock.advance(50ms);
    QTRY_VERIFY(first->has_value() && second->has_value());
    QCOMPARE(**first, QStringLiteral("fresh"));
    QCOMPARE(**second, QStringLiteral("fresh"));
    QCOMPARE(f.backend.requestCount(refreshPath), 1);
}

// A refused connection is retried after 500, 1000 and 1500 ms, so transfers start at 0, 500, 1500
// and 3000 ms. Then every one of the four attempts, from the last back to the first, asks for
// another node as it fails. None is offered, so nothing is replayed and the four calls fall on the
// same instant.
void TestApiClientRecovery::refusedConnectionRetriesThenFailsOverPerLevel()
{
    ApiFixture f;
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    FailoverLog failovers(f.clock);
    ApiClient client;

    const auto result = started(client.get("/chat/list"));
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        // The pause is set only after the refused connection has been reported through the real
        // event loop. Advancing earlier would pass no timer, and the retry would then never come
        // due.
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    QCOMPARE((*result)->message(), QStringLiteral("网络连接失败，请检查网络设置"));
    QCOMPARE(f.clock.scheduledAt(connectTimer), (QList<qint64>{0, 500, 1500, 3000})); // four transfers
    QCOMPARE(failovers.at, (QList<qint64>{3000, 3000, 3000, 3000}));                  // one per level
}

void TestApiClientRecovery::failoverReplaysOnTheNewNode()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    FailoverLog failovers(f.clock, f.backend.baseUrl());
    ApiClient client;
    client.setToken(QStringLiteral("tok"));

    // Refused connections never reached the server: a POST may be sent again.
    const auto result = started(client.post("/message/send", json::object{{"content", "hi"}}));
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(result->has_value());
    QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
    // One call is enough here: the replay succeeds on the new node, so the earlier attempts have
    // no failure left to pass on.
    QCOMPARE(failovers.at, QList<qint64>{3000});
    const auto sent = f.backend.requestsTo("/api/v1/message/send");
    // The backend sees the request once, with the token and body of the original. The four earlier
    // transfers went to the closed port.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(sent[0].json->at("content").as_string(), "hi");
}

// The address is looked up for each transfer and not kept from the first one. A retry therefore
// profits from a server change made during its pause.
void TestApiClientRecovery::retryGoesToTheNodeTheClientIsOnNow()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/chat/list", FakeReply::envelope(0, "ok"));
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    ApiClient client;

    const auto result = started(client.get("/chat/list"));
    // Once the pause is set, the first transfer has failed on the closed port. Changing the server
    // sooner could let that first transfer succeed.
    QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(500ms), 1, kTaskHangMs);
    ApiConfig::updateServer(f.backend.baseUrl()); // another request's failover moved every client
    f.clock.advance(500ms);
    QTRY_VERIFY(result->has_value());
    QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
    QCOMPARE(f.backend.requestCount("/api/v1/chat/list"), 1);
}

// A login gets the same three retries, four transfers in all, but does not ask for another node
// when they run out.
void TestApiClientRecovery::loginIsRetriedButNeverFailsOver()
{
    ApiFixture f;
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    FailoverLog failovers(f.clock);
    ApiClient client;

    const auto result = started(client.post("/auth/login", json::object{{"username", "a"}}));
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->message(), QStringLiteral("网络连接失败，请检查网络设置"));
    QCOMPARE(f.clock.countOf(connectTimer), 4);
    QVERIFY(failovers.at.isEmpty());
}

// A reply with an error status is an answer, even where the status suggests trying again, as 503,
// 429 and 408 do. The 5xx rows share the text about a busy server, the others get the general one.
void TestApiClientRecovery::errorRepliesAreNotRetried_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("503") << 503 << "服务器繁忙，请稍后重试";
    QTest::newRow("429") << 429 << "请求失败";
    QTest::newRow("408") << 408 << "请求失败";
    QTest::newRow("500") << 500 << "服务器繁忙，请稍后重试";
}

void TestApiClientRecovery::errorRepliesAreNotRetried()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/x", FakeReply::raw({}, {}, status));
    FailoverLog failovers(f.clock);
    ApiClient client;
    // A GET is used because it may be repeated after a failed transfer. The clock stands still, so
    // a retry pause would keep this call from returning.
    const ApiResponse<> response = QCoro::waitFor(client.get("/x"));
    QCOMPARE(response.code(), status);
    QCOMPARE(response.message(), message);
    QCOMPARE(f.backend.requestCount("/api/v1/x"), 1);
    QVERIFY(failovers.at.isEmpty());
    QCOMPARE(f.clock.countOf(500ms), 0);
}

// The server accepts the connection but does not answer, so each transfer ends by the receive
// timer after 30 s. As a GET may be repeated, it goes through all four transfers, taking 4 x 30 s
// plus 3 s of pauses in virtual time, and then asks for a node once per attempt.
void TestApiClientRecovery::hungServerEndsInTheReceiveTimeout()
{
    ApiFixture f;
    f.backend.setHangAll(true);
    FailoverLog failovers(f.clock);
    ApiClient client;

    const auto result = started(client.get("/slow"));
    const QList<std::chrono::milliseconds> pauses{500ms, 1000ms, 1500ms};
    for (int transfer = 1; transfer <= 4; ++transfer) {
        QVERIFY(f.backend.waitForRequests("/api/v1/slow", transfer));
        // The count includes timers that are already over, so it grows by two per transfer: 2, 4,
        // 6, 8. Waiting for the even number makes sure that the receive timer is set before the
        // clock moves.
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(connectTimer), 2 * transfer, kTaskHangMs); // connect, then receive
        f.clock.advance(connectTimer);
        // The fourth transfer is the last, and no pause follows it.
        if (transfer < 4) {
            QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pauses[transfer - 1]), 1, kTaskHangMs);
            f.clock.advance(pauses[transfer - 1]);
        }
    }
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    QCOMPARE((*result)->message(), QStringLiteral("服务器响应超时"));
    QCOMPARE(failovers.at.size(), 4);
}

// The request arrived and only the answer is missing, so the transfer of money may have happened.
// Repeating it could pay twice, so the timeout goes straight to the caller, without a retry or a
// failover.
void TestApiClientRecovery::postThatMayHaveReachedTheServerIsNotRepeated()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/wallet/transfer", FakeReply::hung());
    FailoverLog failovers(f.clock);
    ApiClient client;

    const auto result = started(client.post("/wallet/transfer", json::object{{"amount", 10}}));
    QVERIFY(f.backend.waitForRequests("/api/v1/wallet/transfer", 1));
    QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(connectTimer), 2, kTaskHangMs);
    f.clock.advance(connectTimer);
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->message(), QStringLiteral("服务器响应超时"));
    // The pauses add up to 3 s, so a retry that was still planned would have gone out by now.
    f.clock.advance(10s);
    QCOMPARE(f.backend.requestCount("/api/v1/wallet/transfer"), 1);
    QVERIFY(failovers.at.isEmpty());
}

// Disposal ends a request that is waiting out its pause. The result comes without the clock
// moving, and what was planned after the pause is dropped.
void TestApiClientRecovery::disposeDuringRetryEndsAtOnce()
{
    ApiFixture f;
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    FailoverLog failovers(f.clock);
    ApiClient client;

    const auto result = started(client.get("/chat/list"));
    QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(500ms), 1, kTaskHangMs);
    client.dispose();
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    f.clock.advance(1min);
    // The timer of the first transfer is the only one: a minute covers all the pauses, yet no
    // second transfer was made.
    QCOMPARE(f.clock.countOf(connectTimer), 1);
    QVERIFY(failovers.at.isEmpty());
}

// An exception from the failover handler counts as no node found. The caller gets the connection
// failure that led to the question, not the handler's text, and the remaining attempts still ask
// in their turn, four times in all.
void TestApiClientRecovery::failingFailoverEndsWithTheRequestsOwnFailure()
{
    ApiFixture f;
    ApiConfig::updateServer(FakeBackend::closedPortUrl());
    int asked = 0;
    ApiConfig::setFailoverHandler([&asked](QString) -> QCoro::Task<std::optional<QString>> {
        ++asked;
        throw std::runtime_error("no node answered");
        // Not reached, but a co_return is what makes the lambda a coroutine. The exception is then
        // kept in the task and comes out where the task is awaited, not at the call.
        co_return std::nullopt;
    });
    ApiClient client;

    const auto result = started(client.get("/chat/list"));
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    QCOMPARE((*result)->message(), QStringLiteral("网络连接失败，请检查网络设置"));
    QCOMPARE(asked, 4);
}

// The refused refresh ends the session and calls the listener, which throws in the middle of the
// request's handling. The caller and the one who joined must both still get a response, here -1
// with the text for unknown errors.
void TestApiClientRecovery::throwingCallbackStillGivesAResult()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/me", FakeReply::raw({}, {}, 401));
    f.backend.setRoute("POST", refreshPath, FakeReply::envelope(1, "会话已失效"));
    ApiClient client;
    client.setToken(QStringLiteral("old"));
    client.setOnTokenExpired([](std::optional<QString>) { throw std::runtime_error("listener broke"); });

    const auto first = started(client.get("/me"));
    const auto joined = started(client.get("/me"));
    QTRY_VERIFY(first->has_value() && joined->has_value());
    QCOMPARE((*first)->code(), -1);
    QCOMPARE((*first)->message(), QStringLiteral("发生未知错误"));
    QCOMPARE((*joined)->code(), -1);

    // The shared entry was released: the same GET later is sent, not left waiting.
    f.clock.advance(300ms);
    const ApiResponse<> again = QCoro::waitFor(client.get("/me"));
    // The session was ended before the listener threw, so this GET goes out without a token. Its
    // 401 is passed on with no refresh and no listener call, which would have made it -1 again.
    QCOMPARE(again.code(), 401);
    QCOMPARE(f.backend.requestCount("/api/v1/me"), 2);
}

// Sends secrets along the paths where the client has something to log: tokens in headers and
// refresh replies, a code in a query, passwords and a form in bodies. The requests are made to
// fail, since failures are where details tend to be logged.
void TestApiClientRecovery::logsCarryNoSecrets()
{
    ApiFixture f;
    // The 401 brings the new token into play, and the broken connection then meets the replay and
    // its retries. As a GET it may be repeated, so the three pauses follow.
    f.backend.setRoute("GET", "/api/v1/verify", QList<FakeReply>{FakeReply::raw({}, {}, 401), FakeReply::dropped()});
    f.backend.setRoute("POST", refreshPath, QList<FakeReply>{refreshedTo("secret-new"), FakeReply::raw({}, {}, 500)});
    f.backend.setRoute("POST", "/api/v1/pay", FakeReply::raw({}, {}, 401));
    f.backend.setRoute("POST", "/api/v1/wallet/withdraw", FakeReply::dropped());
    f.backend.setRoute("POST", "/api/v1/wallet/pay-password", FakeReply::envelope(500, "boom", 500));
    ApiClient client;
    client.setToken(QStringLiteral("secret-old"));

    LogCapture capture;
    const auto verified = started(client.get("/verify", {{"code", "secret-code-9"}}));
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(verified->has_value());
    QCoro::waitFor(client.post("/pay")); // the second refresh fails
    // Request bodies carrying a pay password or a withdrawal form, failing after they went out.
    const boost::json::object withdrawal{{"pay_password", "secret-pay-1"}, {"form_data", "secret-form-2"}};
    QCoro::waitFor(client.post("/wallet/withdraw", boost::json::value(withdrawal)));
    const boost::json::object password{{"password", "secret-pay-3"}, {"old_password", "secret-pay-4"}};
    QCoro::waitFor(client.post("/wallet/pay-password", boost::json::value(password)));
    // Ends the capture before the lines are read, so that the checks look at a finished log.
    capture.stop();

    const QStringList &log = capture.lines();
    // An empty log would pass the search below without showing anything.
    QVERIFY(!log.isEmpty());
    const QString all = log.join(u'\n');
    for (const char *secret : {"secret-old", "secret-new", "secret-code-9", "secret-pay-1", "secret-form-2", "secret-pay-3",
                               "secret-pay-4"})
        QVERIFY2(!all.contains(QLatin1String(secret)), qPrintable(all));
}

// Runs without a GUI but with the event loop that the network replies and coroutines need.
QTEST_GUILESS_MAIN(TestApiClientRecovery)
#include "tst_api_client_recovery.moc"
