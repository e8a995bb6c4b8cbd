/*
 * Drives ApiClient against a FakeBackend and checks what arrives there: how often each path was
 * requested, over how many connections, and with what content. The fixture is set up first, then
 * the routes, then the client, whose calls run as coroutines. Tests either block on a call with
 * waitFor or start it and poll its result, so that they can step in while it is pending. Time is
 * moved by hand through the fixture's clock, so retry pauses and idle periods pass without real
 * waiting. Settings shared by the whole process, such as the failover handler and the default TLS
 * configuration, are put back when a test ends.
 */
#include <QtTest>

#include <boost/json.hpp>

#include <algorithm>
#include <numeric>

#include "core/services/api/api_client.h"
#include "core/services/api/api_test_helpers.h"
#include "support/tls_test_identity.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace json = boost::json;

// Requests that may change data reach the server at most once per attempt, whatever the
// connection under them does; what cannot have reached it is still retried.

namespace {

const QString refreshPath = QStringLiteral("/api/v1/auth/refresh");

// Appends a random number from 1000 to 9998, since the upper bound is exclusive. Two calls can
// give different texts, so a test that compares the value later must keep it in a variable.
QString runtimeText(const char *prefix)
{
    return QString::fromUtf8(prefix) + QString::number(QRandomGenerator::global()->bounded(1000, 9999));
}

// Records failover requests; hands back no node.
struct FailoverCount
{
    FailoverCount()
    {
        // The handler captures this object and counts through it, so the counter must stay in
        // place for as long as the handler is set.
        ApiConfig::setFailoverHandler([this](QString) -> QCoro::Task<std::optional<QString>> {
            ++calls;
            co_return std::nullopt;
        });
    }
    // The handler is set on ApiConfig and not on one client, so it would outlast the test and
    // point to a destroyed counter if it were not cleared.
    ~FailoverCount() { ApiConfig::setFailoverHandler({}); }
    int calls = 0;
};

enum class Operation { Post, Upload };

// Gives both kinds of sending the same result type, so one test body can cover them. The path is
// taken by value and kept by the coroutine, but the client is only referenced and must outlive the
// task.
QCoro::Task<ApiResponse<>> perform(ApiClient &client, Operation operation, ApiPath path)
{
    if (operation == Operation::Post) {
        json::value body = json::object{{"content", runtimeText("hi-").toStdString()}};
        co_return co_await client.post(std::move(path), std::move(body));
    }
    MultipartForm form;
    form.fields.append({QStringLiteral("kind"), runtimeText("image-")});
    // The file holds 262144 bytes, and the test compares that size on arrival to show that the
    // upload went out whole before the connection was dropped.
    form.files.append({QStringLiteral("file"), runtimeText("a-") + QStringLiteral(".png"), QStringLiteral("image/png"),
                       QByteArray(256 * 1024, 'p')});
    co_return co_await client.upload(std::move(path), std::move(form));
}

} // namespace

// Makes the enum usable as a table column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class TestApiSentOnce : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unansweredRequestArrivesOnce_data();
    void unansweredRequestArrivesOnce();
    void unansweredRefreshArrivesOnceAndKeepsTheSession();
    void postAfterTheServerClosedIdleConnections();
    void postOnAConnectionTheServerClosedWhileIdle_data();
    void postOnAConnectionTheServerClosedWhileIdle();
    void burstOfSendsSharesConnections_data();
    void burstOfSendsSharesConnections();
    void keptConnectionIsUsedOnlyWithinTheReuseWindow_data();
    void keptConnectionIsUsedOnlyWithinTheReuseWindow();
    void sameOriginRedirects_data();
    void sameOriginRedirects();
    void redirectToAnotherOriginIsNotFollowed();
    void headerWithALineBreakIsNeverSent();
    void certificatesAreChecked();
};

void TestApiSentOnce::unansweredRequestArrivesOnce_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("onAKeptConnection");
    QTest::newRow("message send") << Operation::Post << QStringLiteral("message") << QStringLiteral("send") << false;
    // The same send again, but over a connection left by an earlier request, where a failure could
    // be mistaken for a stale connection and sent again.
    QTest::newRow("message send on a kept connection")
        << Operation::Post << QStringLiteral("message") << QStringLiteral("send") << true;
    QTest::newRow("multipart upload") << Operation::Upload << QStringLiteral("upload") << QStringLiteral("image") << false;
}

void TestApiSentOnce::unansweredRequestArrivesOnce()
{
    QFETCH(Operation, operation);
    QFETCH(QString, area);
    QFETCH(QString, action);
    QFETCH(bool, onAKeptConnection);
    ApiFixture f;
    const QString served = QStringLiteral("/api/v1/%1/%2").arg(area, action);
    // The server takes the request and drops the connection without answering, so the client
    // cannot know whether it was carried out.
    f.backend.setRoute("POST", served, FakeReply::dropped());
    f.backend.setRoute("POST", "/api/v1/message/read", FakeReply::envelope(0, "ok"));
    FailoverCount failovers;
    ApiClient client;
    client.setToken(runtimeText("tok-"));
    if (onAKeptConnection) {
        // A first request that succeeds leaves one open connection for the next one to use.
        QVERIFY(QCoro::waitFor(client.post("/message/read", json::object{{"chatId", "c1"}})).isSuccess());
        QCOMPARE(f.backend.connectionCount(), 1);
    }

    // Started without blocking, because the test has to keep control of the clock and look at the
    // result as it comes in.
    const auto result = started(perform(client, operation, ApiPath{area, action}));
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    QCOMPARE((*result)->message(), QStringLiteral("无法连接服务器，请检查网络"));
    // Moves well past the 500, 1000 and 1500 ms retry pauses, so a retry waiting on the clock
    // would fire now and raise the count checked below.
    f.clock.advance(10s); // no retry is pending either
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(served), 1);
    QCOMPARE(failovers.calls, 0);
    // Still one connection, which proves that the dropped request really travelled on the kept
    // one.
    if (onAKeptConnection)
        QCOMPARE(f.backend.connectionCount(), 1);
    const RecordedRequest request = f.backend.requestsTo(served).value(0);
    // Part 0 is the form field and part 1 the file. value() yields an empty part when there is
    // none, so a missing file fails the comparison without reading out of range.
    if (operation == Operation::Upload)
        QCOMPARE(request.parts.value(1).data.size(), 256 * 1024);
    else
        QVERIFY(request.json);
}

void TestApiSentOnce::unansweredRefreshArrivesOnceAndKeepsTheSession()
{
    ApiFixture f;
    // The 401 is what makes the client try a refresh, and the refresh is then dropped without an
    // answer.
    f.backend.setRoute("POST", "/api/v1/me", FakeReply::raw({}, {}, 401));
    f.backend.setRoute("POST", refreshPath, FakeReply::dropped());
    const QString token = runtimeText("old-");
    // The token is placed both in the store and in the client, so the end of the test can show
    // that a failed refresh erased neither.
    f.platform.secureStore.setEntry("auth_token", token);
    ApiClient client;
    client.setToken(token);
    int expired = 0;
    client.setOnTokenExpired([&](std::optional<QString>) { ++expired; });

    const ApiResponse<> response = QCoro::waitFor(client.post("/me"));
    QCOMPARE(response.message(), QStringLiteral("网络连接失败，请检查网络设置"));
    // A second refresh, asked for directly. Together with the one caused by the 401 it accounts
    // for the two requests counted below, one for each attempt.
    QCOMPARE(QCoro::waitFor(client.refreshTokenSilently()), std::nullopt);
    QVERIFY(f.backend.waitIdle());
    // A server that rotates tokens on the first call would refuse a second copy of the old
    // token and so end the session: each refresh went out once.
    QCOMPARE(f.backend.requestCount(refreshPath), 2);
    // Without a new token the original request must not be repeated.
    QCOMPARE(f.backend.requestCount("/api/v1/me"), 1);
    // No answer to a refresh is not a refusal, so the session must not be reported as expired.
    QCOMPARE(expired, 0);
    QCOMPARE(client.token(), token);
    QCOMPARE(f.platform.secureStore.entries().value("auth_token"), token);
}

void TestApiSentOnce::postAfterTheServerClosedIdleConnections()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiClient client;
    // Counts the posts made so far and is compared with the server's count each round. Five rounds
    // of two posts end at 10, and a single duplicate would already fail its own round.
    int sent = 0;
    for (int round = 0; round < 5; ++round) {
        // Both kinds of traffic leave connections behind for the server to close.
        const QString page = QString::number(round);
        // Each round reads a path of its own, /chat/list/0 to /chat/list/4, so the route has to be
        // added before the request.
        f.backend.setRoute("GET", QStringLiteral("/api/v1/chat/list/") + page, FakeReply::envelope(0, "ok"));
        QVERIFY(QCoro::waitFor(client.get(ApiPath{QStringLiteral("chat"), QStringLiteral("list"), page})).isSuccess());
        QVERIFY(QCoro::waitFor(client.post("/message/send", json::object{{"n", round}})).isSuccess());
        sent += 1;

        f.backend.closeIdleConnections();
        // Started right after the close, with no wait between, so the client may not have noticed
        // yet that its connection is gone.
        const auto result = started(client.post("/message/send", json::object{{"content", runtimeText("hi-").toStdString()}}));
        sent += 1;
        // Either it goes out on a connection that stands, or the client knows it never left
        // and the retry rule sends it again.
        QTRY_VERIFY(result->has_value() || f.clock.countOf(500ms) > 0);
        // The first retry waits for 500 ms on the test clock and would stay pending for good if
        // the clock were not moved.
        if (!result->has_value())
            f.clock.advance(500ms);
        QTRY_VERIFY(result->has_value());
        QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
        QCOMPARE(f.backend.requestCount("/api/v1/message/send"), sent);
    }
}

void TestApiSentOnce::postOnAConnectionTheServerClosedWhileIdle_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
}

void TestApiSentOnce::postOnAConnectionTheServerClosedWhileIdle()
{
    QFETCH(bool, tls);
    const TlsTestIdentity identity = tls ? TlsTestIdentity::generate() : TlsTestIdentity();
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    // Failed checks return early from the test, so the original configuration is restored by a
    // guard and not by a last line that might be skipped.
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
    ApiFixture f;
    if (tls) {
        f.backend.useTls(identity.certificate, identity.key);
        // The address is read again after TLS is switched on, and before the client exists, so
        // that requests go to the backend's current address.
        ApiConfig::updateServer(f.backend.baseUrl());
        QSslConfiguration trusting = original;
        // The generated certificate is vouched for by no known authority. It is added to a copy of
        // the defaults, as the handshake would otherwise fail.
        trusting.addCaCertificate(identity.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiClient client;
    QVERIFY(QCoro::waitFor(client.post("/message/send", json::object{{"n", 1}})).isSuccess());
    QCOMPARE(f.backend.connectionCount(), 1);

    // Over plain TCP the close is out at once and the client, which has not read it yet, finds
    // it before it writes; a TLS close goes out on the server's next pass, and lands.
    f.backend.closeIdleConnections();
    if (tls)
        QVERIFY(f.backend.waitIdle());
    const QString content = runtimeText("hi-");
    const auto result = started(client.post("/message/send", json::object{{"content", content.toStdString()}}));
    QTRY_VERIFY(result->has_value());
    QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
    QCOMPARE(f.clock.countOf(500ms), 0); // sent at the first attempt, not retried
    // The first post opened one connection and the second had to open another, so the closed one
    // was not used again.
    QCOMPARE(f.backend.connectionCount(), 2);
    const QList<RecordedRequest> sent = f.backend.requestsTo("/api/v1/message/send");
    QCOMPARE(sent.size(), 2);
    // Finding this round's text in the second record shows that the new post arrived with its
    // content, and that the first was not merely repeated.
    QCOMPARE(QString::fromStdString(std::string(sent[1].json->at("content").as_string())), content);
}

void TestApiSentOnce::burstOfSendsSharesConnections_data()
{
    QTest::addColumn<bool>("together");
    QTest::addColumn<int>("connections");
    QTest::newRow("one after another") << false << 1;
    // Twenty sends started together share two connections, so most of them wait their turn instead
    // of opening one each.
    QTest::newRow("all at once") << true << 2;
}

void TestApiSentOnce::burstOfSendsSharesConnections()
{
    QFETCH(bool, together);
    QFETCH(int, connections);
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiClient client;

    QList<std::shared_ptr<std::optional<ApiResponse<>>>> results;
    for (int n = 0; n < 20; ++n) {
        results.append(started(client.post("/message/send", json::object{{"n", n}})));
        // Waiting for each answer before the next send leaves the connection free, so a single one
        // serves all 20.
        if (!together)
            QTRY_VERIFY(results.last()->has_value());
    }
    for (const auto &result : std::as_const(results)) {
        QTRY_VERIFY(result->has_value());
        QVERIFY2((*result)->isSuccess(), qPrintable((*result)->message()));
    }
    QCOMPARE(f.backend.connectionCount(), connections);
    QList<std::int64_t> arrived;
    for (const RecordedRequest &request : f.backend.requestsTo("/api/v1/message/send"))
        arrived.append(request.json->at("n").as_int64());
    // With two connections the order of arrival is not fixed, so the numbers are sorted before
    // they are compared.
    std::sort(arrived.begin(), arrived.end());
    QList<std::int64_t> each(20);
    // Compared with 0 to 19, not just by count: if 7 arrived twice and 8 not at all, there would
    // still be 20 requests.
    std::iota(each.begin(), each.end(), 0);
    QCOMPARE(arrived, each);
}

void TestApiSentOnce::keptConnectionIsUsedOnlyWithinTheReuseWindow_data()
{
    QTest::addColumn<int>("windowSetting"); // milliseconds; 0: none stored
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<int>("connections");
    // The two default rows place the window between 14 and 16 seconds without naming it. With 5000
    // ms set, 4000 ms idle keeps the connection and 6000 ms does not.
    QTest::newRow("default window, idle within") << 0 << 14000 << 1;
    QTest::newRow("default window, idle past it") << 0 << 16000 << 2;
    QTest::newRow("set window, idle within") << 5000 << 4000 << 1;
    QTest::newRow("set window, idle past it") << 5000 << 6000 << 2;
}

void TestApiSentOnce::keptConnectionIsUsedOnlyWithinTheReuseWindow()
{
    QFETCH(int, windowSetting);
    QFETCH(int, idleMs);
    QFETCH(int, connections);
    ApiFixture f;
    // Zero leaves the preference unset, which is how the default is tested. A set value is stored
    // before the client is created.
    if (windowSetting > 0)
        f.platform.preferences.setInt(QStringLiteral("api_connection_reuse_window_ms"), windowSetting);
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiClient client;
    QVERIFY(QCoro::waitFor(client.post("/message/send", json::object{{"n", 1}})).isSuccess());
    // The connection ages only on the test clock. The server has not closed it, so a second
    // connection is the client's own decision.
    f.clock.advance(std::chrono::milliseconds(idleMs));
    QVERIFY(QCoro::waitFor(client.post("/message/send", json::object{{"n", 2}})).isSuccess());
    QCOMPARE(f.backend.requestCount("/api/v1/message/send"), 2);
    QCOMPARE(f.backend.connectionCount(), connections);
}

// 307 and 308 repeat the method and body at the new address, while 302 and 303 turn the post into
// a GET without a body.
void TestApiSentOnce::sameOriginRedirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("methodThere");
    QTest::addColumn<bool>("bodyThere");
    QTest::newRow("307 sends it there") << 307 << QByteArray("POST") << true;
    QTest::newRow("308 sends it there") << 308 << QByteArray("POST") << true;
    QTest::newRow("303 fetches the answer") << 303 << QByteArray("GET") << false;
    QTest::newRow("302 fetches the answer") << 302 << QByteArray("GET") << false;
}

void TestApiSentOnce::sameOriginRedirects()
{
    QFETCH(int, status);
    QFETCH(QByteArray, methodThere);
    QFETCH(bool, bodyThere);
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/old", FakeReply::raw({}, {}, status).withHeader("Location", "/api/v1/new?x=1"));
    // The target answers only the expected method, so following the redirect with the wrong one
    // would not get the "moved" reply.
    f.backend.setRoute(methodThere, "/api/v1/new", FakeReply::envelope(0, "moved"));
    ApiClient client;

    const QString content = runtimeText("hi-");
    const ApiResponse<> response = QCoro::waitFor(client.post("/old", json::object{{"content", content.toStdString()}}));
    QVERIFY2(response.isSuccess(), qPrintable(response.message()));
    QCOMPARE(response.message(), QStringLiteral("moved"));
    QCOMPARE(f.backend.requestCount("/api/v1/old"), 1);
    const QList<RecordedRequest> there = f.backend.requestsTo("/api/v1/new");
    QCOMPARE(there.size(), 1);
    QCOMPARE(there[0].method, methodThere);
    QCOMPARE(there[0].queryValue("x"), QStringLiteral("1"));
    // The parsed body is null when none was sent, which separates the GET rows from the POST rows.
    QCOMPARE(there[0].json != nullptr, bodyThere);
    if (bodyThere)
        QCOMPARE(QString::fromStdString(std::string(there[0].json->at("content").as_string())), content);
}

void TestApiSentOnce::redirectToAnotherOriginIsNotFollowed()
{
    ApiFixture f;
    // A second backend serves as the other origin. Its route would answer with success, so a
    // followed redirect would show up in the response as well as in the request count.
    FakeBackend elsewhere;
    elsewhere.setRoute("POST", "/api/v1/new", FakeReply::envelope(0, "taken"));
    // 307 would carry the method and body along, so following it would hand this request to
    // another server.
    f.backend.setRoute("POST", "/api/v1/old", FakeReply::raw({}, {}, 307).withHeader("Location", elsewhere.url("/api/v1/new").toEncoded()));
    ApiClient client;
    client.setToken(runtimeText("tok-"));

    const ApiResponse<> response = QCoro::waitFor(client.post("/old", json::object{{"amount", 10}}));
    QCOMPARE(response.code(), -1);
    QCOMPARE(response.message(), QStringLiteral("网络异常，请稍后重试"));
    QCOMPARE(f.backend.requestCount("/api/v1/old"), 1);
    QCOMPARE(elsewhere.requests().size(), 0);
}

void TestApiSentOnce::headerWithALineBreakIsNeverSent()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    FailoverCount failovers;
    ApiClient client;
    // Inside a header, the line break would end the line and turn the rest of the token into a
    // header of its own.
    client.setToken(runtimeText("tok-") + QStringLiteral("\r\nX-Injected: 1"));

    const auto result = started(client.post("/message/send", json::object{{"content", "hi"}}));
    // Nothing has left the client, so the retry rule applies: the first attempt and three retries
    // after 500, 1000 and 1500 ms. Each pause is awaited before the clock moves, since it is set
    // up only once the previous attempt has failed.
    for (const auto pause : {500ms, 1000ms, 1500ms}) {
        QTRY_COMPARE_WITH_TIMEOUT(f.clock.countOf(pause), 1, kTaskHangMs);
        f.clock.advance(pause);
    }
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->code(), -1);
    // Counts requests to any path, so even an attempt without the odd header would be noticed.
    QCOMPARE(f.backend.requests().size(), 0);
}

void TestApiSentOnce::certificatesAreChecked()
{
    const TlsTestIdentity identity = TlsTestIdentity::generate();
    // Stops here if no identity could be made, as the refusal below would then say nothing about
    // certificate checking.
    QVERIFY(!identity.certificate.isNull() && !identity.key.isNull());
    ApiFixture f;
    f.backend.useTls(identity.certificate, identity.key);
    ApiConfig::updateServer(f.backend.baseUrl());
    f.backend.setRoute("POST", "/api/v1/message/send", FakeReply::envelope(0, "sent"));
    ApiClient client;

    // A certificate nobody vouches for ends the handshake before a byte of the request.
    const ApiResponse<> refused = QCoro::waitFor(client.post("/message/send", json::object{{"content", "hi"}}));
    QCOMPARE(refused.code(), -1);
    QCOMPARE(refused.message(), QStringLiteral("证书验证失败"));
    QCOMPARE(f.backend.requests().size(), 0);

    // Trust is added only after the refusal, and the same client is used again, so the earlier
    // failure must not stick to it.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(identity.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // The server's count runs 1, then 2, so the refused request was neither delivered late nor
    // kept for sending again.
    for (int sent = 1; sent <= 2; ++sent) {
        const ApiResponse<> response = QCoro::waitFor(client.post("/message/send", json::object{{"content", runtimeText("hi-").toStdString()}}));
        QVERIFY2(response.isSuccess(), qPrintable(response.message()));
        QCOMPARE(f.backend.requestCount("/api/v1/message/send"), sent);
    }
}

// Supplies the core application whose event loop drives the coroutines, sockets and polling
// checks.
QTEST_GUILESS_MAIN(TestApiSentOnce)
#include "tst_api_sent_once.moc"
