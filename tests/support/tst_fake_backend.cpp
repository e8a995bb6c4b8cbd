/*
 * Checks FakeBackend from the outside, by driving it over loopback with Qt's real HTTP and
 * WebSocket clients. A test scripts routes, sends requests, and compares what the client got with
 * what the backend recorded. Delays run on a ManualScheduler, whose virtual time moves only when
 * the test advances it, while finishes() and the QTRY macros wait in real time for the network.
 * The two kinds of waiting are often combined: first the clock is moved, then the answer is
 * awaited.
 */
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QWebSocket>
#include <QtTest>

#include <boost/json.hpp>

#include <memory>

#include "support/fake_backend.h"
#include "support/manual_scheduler.h"

using namespace std::chrono_literals;
using lanmere::testing::FakeBackend;
using lanmere::testing::FakeReply;
using lanmere::testing::ManualScheduler;
using lanmere::testing::RecordedRequest;

namespace {

using ReplyPtr = std::unique_ptr<QNetworkReply>;

// Asks isFinished() first, because a spy made after the signal was emitted would wait for one that
// never comes. False means that timeoutMs of real time passed without an end.
bool finishes(const ReplyPtr &reply, int timeoutMs = 5000)
{
    return reply->isFinished() || QSignalSpy(reply.get(), &QNetworkReply::finished).wait(timeoutMs);
}

// Gives 0 when no HTTP status arrived, as with a refused connection: an invalid QVariant converts
// to 0.
int statusOf(const ReplyPtr &reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A client socket that remembers what it saw.
struct Client
{
    QWebSocket socket;
    QStringList received;
    bool connected = false;
    bool disconnected = false;
    // UnknownSocketError doubles as "no error seen yet"; tests compare against it for both
    // outcomes.
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;

    // Connects the handlers before open(), so no event of the handshake is missed. The lambdas
    // hold `this`, which stays valid because the QWebSocket member makes a Client impossible to
    // copy or move.
    explicit Client(const QUrl &url)
    {
        QObject::connect(&socket, &QWebSocket::connected, [this] { connected = true; });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { disconnected = true; });
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString &text) { received.append(text); });
        // In QWebSocket `error` names both a getter and a signal, so the overload has to be picked
        // by its argument.
        QObject::connect(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                         [this](QAbstractSocket::SocketError e) { error = e; });
        socket.open(url);
    }
};

} // namespace

// A slot with a _data partner runs once per row. init() and cleanup() surround each of those runs,
// so no route, recorded request or socket carries over from one to the next.
class TestFakeBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answersWhatTheRouteScripts_data();
    void answersWhatTheRouteScripts();
    void queuesHandlersAndReplacedRoutes();
    void recordsJsonBodyQueryAndHeaders();
    void parsesMultipartUploads();
    void multipartParserRejectsBrokenBodies_data();
    void multipartParserRejectsBrokenBodies();
    void delayedReplyWaitsForTheManualClock();
    void waitIdleReturnsOnceTheAnswersAreTakenIn();
    void expectNoRequestSeesARequestUnderWay();
    void virtualTimeDoesNotOvertakeARoundTrip();
    void hungRequestsTimeOutOrAreReleased();
    void droppedConnectionFailsTheClient_data();
    void droppedConnectionFailsTheClient();
    void closedPortAndStopRefuseThenRestartServesTheSamePort();
    void webSocketRecordsTheQueryAndCarriesFramesBothWays();
    void webSocketServerCloseAndAbortReachTheClient();
    void refusedUpgradeFailsTheClientUntilTheRouteIsRemoved();
    void destroyingWithHungRequestsAndOpenSocketsIsSafe();

private:
    // Starts a GET and returns without waiting. With 0 no transfer timeout is set; a positive
    // value makes Qt abort the request after that much real time, which the reply reports as
    // OperationCanceledError.
    ReplyPtr get(const QString &pathAndQuery, int transferTimeoutMs = 0)
    {
        QNetworkRequest request(m_backend->url(pathAndQuery));
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        return ReplyPtr(m_nam->get(request));
    }

    std::unique_ptr<QNetworkAccessManager> m_nam;
    std::unique_ptr<FakeBackend> m_backend;
};

void TestFakeBackend::init()
{
    m_nam = std::make_unique<QNetworkAccessManager>();
    m_backend = std::make_unique<FakeBackend>();
    // A check that fails in init() makes QtTest skip the test function, so no test runs against a
    // backend that has no port.
    QVERIFY(m_backend->isListening());
    QCOMPARE(m_backend->baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(m_backend->port()));
}

void TestFakeBackend::cleanup()
{
    // The replies are locals of the test function and are gone by now, before the manager that
    // made them. A test may already have reset m_backend itself; a second reset() does nothing.
    m_backend.reset();
    m_nam.reset();
}

// Each row pairs a scripted reply with the status, body and content type that the client must see,
// byte for byte.
void TestFakeBackend::answersWhatTheRouteScripts_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");

    QTest::newRow("json text") << FakeReply::jsonText(R"({"code":0,"data":{"id":"a"}})")
                               << 200 << QByteArray(R"({"code":0,"data":{"id":"a"}})") << QByteArray("application/json");
    // The expected text follows Boost.JSON's serializer: keys stay in insertion order, b before a,
    // and the double 2.5 is written as 2.5E0.
    QTest::newRow("json value") << FakeReply::json(boost::json::object{{"b", 1}, {"a", 2.5}}, 201)
                                << 201 << QByteArray(R"({"b":1,"a":2.5E0})") << QByteArray("application/json");
    QTest::newRow("envelope") << FakeReply::envelope(40101, "令牌已过期", 401)
                              << 401 << QByteArray(R"({"code":40101,"message":"令牌已过期","data":null})")
                              << QByteArray("application/json");
    QTest::newRow("html") << FakeReply::raw("<html>502 Bad Gateway</html>", "text/html", 502)
                          << 502 << QByteArray("<html>502 Bad Gateway</html>") << QByteArray("text/html");
    // The reply is complete as HTTP, only its JSON is cut off: the backend has to send the text as
    // given, without parsing it.
    QTest::newRow("truncated json") << FakeReply::jsonText(R"({"code":0,"da)")
                                    << 200 << QByteArray(R"({"code":0,"da)") << QByteArray("application/json");
    // rawHeader() gives an empty array for an absent header, so the last column also fits a reply
    // without any Content-Type.
    QTest::newRow("empty body") << FakeReply::raw({}, {}, 200) << 200 << QByteArray() << QByteArray();
}

void TestFakeBackend::answersWhatTheRouteScripts()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);

    // The route is set without a query and asked for with one, so matching must go by the path
    // alone.
    m_backend->setRoute("GET", "/api/v1/thing", reply.withHeader("X-Trace", "t-1"));
    const ReplyPtr answer = get("/api/v1/thing?ignored=1");
    QVERIFY(finishes(answer));
    QCOMPARE(statusOf(answer), status);
    QCOMPARE(answer->readAll(), body);
    QCOMPARE(answer->rawHeader("Content-Type"), contentType);
    QCOMPARE(answer->rawHeader("X-Trace"), QByteArray("t-1"));

    // Another method on the same path, and another path, are not scripted.
    QNetworkRequest post(m_backend->url("/api/v1/thing"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // A POST to the GET route and a GET of an unknown path must both end in a 404 whose JSON
    // envelope repeats the status as its code and has null data. The elements are taken by
    // reference since a unique_ptr cannot be copied.
    for (const ReplyPtr &unscripted : {ReplyPtr(m_nam->post(post, QByteArray("{}"))), get("/api/v1/other")}) {
        QVERIFY(finishes(unscripted));
        QCOMPARE(statusOf(unscripted), 404);
        const auto envelope = boost::json::parse(unscripted->readAll().toStdString()).as_object();
        QCOMPARE(envelope.at("code").as_int64(), 404);
        QVERIFY(envelope.at("data").is_null());
    }
}

void TestFakeBackend::queuesHandlersAndReplacedRoutes()
{
    // A list gives one reply per request, in order, and its last reply stays. Four requests to
    // these three replies therefore read 1, 2, 3, 3, and only the second has status 500.
    m_backend->setRoute("GET", "/api/v1/seq",
                        QList<FakeReply>{FakeReply::jsonText("1"), FakeReply::jsonText("2", 500), FakeReply::jsonText("3")});
    QByteArrayList bodies;
    QList<int> statuses;
    for (int i = 0; i < 4; ++i) {
        const ReplyPtr reply = get("/api/v1/seq");
        QVERIFY(finishes(reply));
        bodies.append(reply->readAll());
        statuses.append(statusOf(reply));
    }
    QCOMPARE(bodies, (QByteArrayList{"1", "2", "3", "3"}));
    QCOMPARE(statuses, (QList<int>{200, 500, 200, 200}));

    // A handler sees the recorded request; it may even script the route it serves.
    m_backend->setRoute("get", "/api/v1/echo", [this](const RecordedRequest &request) {
        // The route was set as "get" and is replaced as "GET": both must name the same method. The
        // replacement may not disturb the call under way, so this request still gets its echo and
        // only the next one gets "replaced".
        m_backend->setRoute("GET", "/api/v1/echo", FakeReply::jsonText("\"replaced\""));
        return FakeReply::json(boost::json::value(request.queryValue("name").toStdString()));
    });
    // %E5%BC%A0 is the UTF-8 form of 张 and %20 a space, so queryValue() must return decoded text.
    ReplyPtr reply = get("/api/v1/echo?name=%E5%BC%A0%20san");
    QVERIFY(finishes(reply));
    QCOMPARE(QString::fromUtf8(reply->readAll()), QStringLiteral("\"张 san\""));
    reply = get("/api/v1/echo");
    QVERIFY(finishes(reply));
    QCOMPARE(reply->readAll(), QByteArray("\"replaced\""));

    // The result tells whether a route was there: true for the first removal, false for the
    // second. Afterwards the path answers 404 like one that was never scripted.
    QVERIFY(m_backend->removeRoute("GET", "/api/v1/echo"));
    QVERIFY(!m_backend->removeRoute("GET", "/api/v1/echo"));
    reply = get("/api/v1/echo");
    QVERIFY(finishes(reply));
    QCOMPARE(statusOf(reply), 404);
}

void TestFakeBackend::recordsJsonBodyQueryAndHeaders()
{
    m_backend->setRoute("POST", "/api/v1/messages", FakeReply::envelope(0, "ok"));
    // The encoded slash in chat_id must come back as c/1, and the repeated page must keep both
    // values in the order sent.
    QNetworkRequest request(m_backend->url("/api/v1/messages?chat_id=c%2F1&page=2&page=3"));
    request.setRawHeader("Authorization", "Bearer tok-1");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const ReplyPtr reply(m_nam->post(request, QByteArray(R"({"text":"你好","n":1})")));
    // Not JSON, but must still be recorded as sent.
    const ReplyPtr plain(m_nam->sendCustomRequest(QNetworkRequest(m_backend->url("/api/v1/messages/%2E%2E%2Fx")),
                                                  "DELETE", QByteArray("not json")));
    QVERIFY(m_backend->waitForRequests("/api/v1/messages"));
    QVERIFY(finishes(reply));
    QVERIFY(finishes(plain));
    // The DELETE went to a longer path that begins the same way. A count of 1 shows that paths are
    // compared whole, not by prefix.
    QCOMPARE(m_backend->requestCount("/api/v1/messages"), 1);

    const RecordedRequest recorded = m_backend->requestsTo("/api/v1/messages").constFirst();
    QCOMPARE(recorded.method, QByteArray("POST"));
    QCOMPARE(recorded.queryValue("chat_id"), QStringLiteral("c/1"));
    QCOMPARE(recorded.query.allQueryItemValues("page"), (QStringList{"2", "3"}));
    // Sent as "Authorization" and looked up in lower case: header names match whatever their case.
    // A header that was not sent gives an empty array.
    QCOMPARE(recorded.header("authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(recorded.header("X-Missing"), QByteArray());
    QVERIFY(recorded.json);
    QCOMPARE(recorded.json->at("text").as_string(), "你好");
    QCOMPARE(recorded.json->at("n").as_int64(), 1);

    // The path keeps its encoding, so an id escaping its segment shows.
    const QList<RecordedRequest> all = m_backend->requests();
    QCOMPARE(all.size(), 2);
    // The two requests may travel over separate connections, so either can be recorded first; the
    // method tells them apart.
    const RecordedRequest &other = all.at(0).method == "DELETE" ? all.at(0) : all.at(1);
    // It was sent as %2E%2E%2Fx. The encoded dots show as plain dots, while %2F stays encoded, so
    // the id still reads as one segment and not as a step up the path.
    QCOMPARE(other.path, QStringLiteral("/api/v1/messages/..%2Fx"));
    QCOMPARE(other.body, QByteArray("not json"));
    // `json` stays unset when the body does not parse, and `body` holds the bytes in either case.
    QVERIFY(!other.json);

    m_backend->clearRequests();
    QVERIFY(m_backend->requests().isEmpty());
}

void TestFakeBackend::parsesMultipartUploads()
{
    m_backend->setRoute("POST", "/api/v1/upload", FakeReply::envelope(0, "ok"));
    // Binary data that looks like delimiters and line ends must come through untouched.
    const QByteArray fileData = QByteArray("\x89PNG\r\n\x1a\n--boundary\r\n\0tail", 24);

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="type")");
    field.setBody("image");
    QHttpPart file;
    // The file name contains escaped quotes and a semicolon. The parser must end it neither at \"
    // nor at the ; and must drop the backslashes, giving a "b";c.png.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   R"(form-data; name="file"; filename="a \"b\";c.png")");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
    file.setBody(fileData);
    multiPart->append(field);
    multiPart->append(file);
    const ReplyPtr reply(m_nam->post(QNetworkRequest(m_backend->url("/api/v1/upload")), multiPart));
    // post() does not take ownership of the multipart. As a child of the reply it lives as long as
    // the transfer needs it and is deleted with the reply.
    multiPart->setParent(reply.get());
    QVERIFY(finishes(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    const RecordedRequest recorded = m_backend->requestsTo("/api/v1/upload").constFirst();
    QCOMPARE(recorded.parts.size(), 2);
    QCOMPARE(recorded.parts[0].name, QByteArray("type"));
    // A plain form field has no filename parameter, which shows as an empty fileName.
    QCOMPARE(recorded.parts[0].fileName, QByteArray());
    QCOMPARE(recorded.parts[0].data, QByteArray("image"));
    QCOMPARE(recorded.parts[1].name, QByteArray("file"));
    QCOMPARE(recorded.parts[1].fileName, QByteArray("a \"b\";c.png"));
    QCOMPARE(recorded.parts[1].contentType, QByteArray("image/png"));
    QCOMPARE(recorded.parts[1].data, fileData);
}

void TestFakeBackend::multipartParserRejectsBrokenBodies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("parts"); // -1: rejected

    const QByteArray part = "Content-Disposition: form-data; name=\"a\"\r\n\r\nx";
    // Text before the first delimiter is skipped, and a quoted boundary may contain a space, so
    // this body is accepted with one part.
    QTest::newRow("quoted boundary, preamble")
        << QByteArray("multipart/form-data; boundary=\"q b\"")
        << QByteArray("preamble\r\n--q b\r\n" + part + "\r\n--q b--\r\n") << 1;
    // The body stops at --b; without the two final dashes the form counts as cut off, although its
    // only part is whole.
    QTest::newRow("no closing delimiter")
        << QByteArray("multipart/form-data; boundary=b") << QByteArray("--b\r\n" + part + "\r\n--b") << -1;
    // The closing delimiter is in place here, so the missing blank line between the part's headers
    // and its data is what gets the body rejected.
    QTest::newRow("no blank line after headers")
        << QByteArray("multipart/form-data; boundary=b")
        << QByteArray("--b\r\nContent-Disposition: form-data; name=\"a\"\r\n--b--") << -1;
    QTest::newRow("no boundary") << QByteArray("multipart/form-data") << QByteArray("--b--") << -1;
}

void TestFakeBackend::multipartParserRejectsBrokenBodies()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, parts);

    const auto parsed = lanmere::testing::parseMultipartFormData(contentType, body);
    // Folds the optional into one number. A rejected body becomes -1, which keeps it distinct from
    // an accepted form with zero parts.
    QCOMPARE(parsed ? int(parsed->size()) : -1, parts);
    if (parsed && parts > 0) {
        QCOMPARE(parsed->at(0).name, QByteArray("a"));
        QCOMPARE(parsed->at(0).data, QByteArray("x"));
    }
}

void TestFakeBackend::delayedReplyWaitsForTheManualClock()
{
    // The clock is not handed to the backend; that it exists is enough for the reply's after() to
    // run on virtual time.
    ManualScheduler clock;
    m_backend->setRoute("GET", "/api/v1/slow", FakeReply::jsonText(R"({"code":0})").after(2s));
    const ReplyPtr reply = get("/api/v1/slow");
    QVERIFY(m_backend->waitForRequests("/api/v1/slow"));
    QVERIFY(m_backend->waitIdle()); // the delay is the clock's, not work under way
    QVERIFY(!reply->isFinished());

    // 1999 ms and then 1 ms make up the scripted 2 s, so the reply must still be open one
    // millisecond before it is due.
    clock.advance(1999ms);
    QVERIFY(!reply->isFinished());

    clock.advance(1ms);
    // The clock only releases the answer. It still has to cross the real loopback connection,
    // hence a wait in real time.
    QVERIFY(finishes(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray(R"({"code":0})"));
}

void TestFakeBackend::waitIdleReturnsOnceTheAnswersAreTakenIn()
{
    // Qt's network thread sends these and reads their answers: nothing of that has happened
    // when the calls return, all of it by the time the backend is idle.
    m_backend->setRoute("GET", "/api/v1/a", FakeReply::jsonText("1"));
    // Echoes the request's body, so the 2 read at the end also shows that the POST arrived with
    // its data.
    m_backend->setRoute("POST", "/api/v1/b", [](const RecordedRequest &request) { return FakeReply::raw(request.body, "text/plain"); });
    const ReplyPtr first = get("/api/v1/a");
    QNetworkRequest post(m_backend->url("/api/v1/b"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    const ReplyPtr second(m_nam->post(post, QByteArray("2")));
    QVERIFY(!first->isFinished() && !second->isFinished());
    // waitIdle() alone has to bring both replies to their end: the checks after it only read
    // isFinished() and wait for nothing.
    QVERIFY(m_backend->waitIdle());
    QVERIFY(first->isFinished());
    QVERIFY(second->isFinished());
    QCOMPARE(second->readAll(), QByteArray("2"));
}

void TestFakeBackend::expectNoRequestSeesARequestUnderWay()
{
    // This path has no route. A request that will only earn a 404 still counts as a request.
    const ReplyPtr reply = get("/api/v1/sent");
    // Has to be announced before the call that warns. It is a check as well: QtTest fails the test
    // if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, "unexpected request: GET /api/v1/sent");
    QVERIFY(!m_backend->expectNoRequest("/api/v1/sent"));
    QVERIFY(m_backend->expectNoRequest("/api/v1/other"));
    // expectNoRequest() goes by the recorded requests, so once they are cleared the same path
    // passes.
    m_backend->clearRequests();
    QVERIFY(m_backend->expectNoRequest("/api/v1/sent"));
}

void TestFakeBackend::virtualTimeDoesNotOvertakeARoundTrip()
{
    // A client's time-out armed as its request leaves: the answer on loopback comes first,
    // however busy the machine, as it would in real time.
    ManualScheduler clock;
    m_backend->setRoute("GET", "/api/v1/quick", FakeReply::jsonText("1"));
    const ReplyPtr reply = get("/api/v1/quick");
    bool answeredFirst = false;
    // Due at the very moment the clock is about to reach. The callback notes whether the reply had
    // ended when it ran, so advance() must let the round trip finish before it runs what is due.
    clock.schedule(1ms, [&] { answeredFirst = reply->isFinished(); });
    clock.advance(1ms);
    QVERIFY(answeredFirst);
}

void TestFakeBackend::hungRequestsTimeOutOrAreReleased()
{
    m_backend->setRoute("GET", "/api/v1/hang", FakeReply::hung());
    // The 300 ms pass in real time, as Qt's own transfer timeout does not use the virtual clock.
    const ReplyPtr timedOut = get("/api/v1/hang", 300);
    QVERIFY(finishes(timedOut));
    QCOMPARE(timedOut->error(), QNetworkReply::OperationCanceledError);
    QTRY_COMPARE(m_backend->hungCount(), 0); // its client went away

    // Hang-all holds even scripted routes; releasing answers from the routes as they are then.
    m_backend->setRoute("GET", "/api/v1/ok", FakeReply::jsonText("1"));
    m_backend->setHangAll(true);
    const ReplyPtr held = get("/api/v1/ok");
    QVERIFY(m_backend->waitForRequests("/api/v1/ok"));
    QVERIFY(m_backend->waitIdle()); // a held request waits for the test
    QVERIFY(!held->isFinished());
    QCOMPARE(m_backend->hungCount(), 1);

    m_backend->setHangAll(false);
    // The route said 1 when the request came in and says 2 now; the client reading 2 shows which
    // of them was used.
    m_backend->setRoute("GET", "/api/v1/ok", FakeReply::jsonText("2"));
    m_backend->releaseHung();
    QVERIFY(finishes(held));
    QCOMPARE(held->readAll(), QByteArray("2"));
    QCOMPARE(m_backend->hungCount(), 0);
}

void TestFakeBackend::droppedConnectionFailsTheClient_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("before answering") << FakeReply::dropped() << QByteArray();
    // The first 12 bytes of the body get out, {"code":0,"d with its quotes counted. The client
    // keeps them although the reply ends in an error.
    QTest::newRow("mid body") << FakeReply::jsonText(R"({"code":0,"data":"0123456789"})").droppedAfter(12)
                              << QByteArray(R"({"code":0,"d)");
    QTest::newRow("after a delay") << FakeReply::dropped().after(1s) << QByteArray();
}

void TestFakeBackend::droppedConnectionFailsTheClient()
{
    QFETCH(FakeReply, reply);
    QFETCH(QByteArray, received);

    ManualScheduler clock;
    m_backend->setRoute("GET", "/api/v1/drop", reply);
    const ReplyPtr answer = get("/api/v1/drop");
    // Qt resends a request whose connection closed before any answer, so a delayed drop
    // takes several turns of the clock.
    QVERIFY(clock.advanceUntil([&] { return answer->isFinished(); }, 1s));
    // The error is the same whether the connection broke before the answer or within it; only the
    // bytes received tell the cases apart.
    QCOMPARE(answer->error(), QNetworkReply::RemoteHostClosedError);
    QCOMPARE(answer->readAll(), received);

    // The backend itself keeps serving.
    m_backend->setRoute("GET", "/api/v1/drop", FakeReply::jsonText("1"));
    const ReplyPtr next = get("/api/v1/drop");
    QVERIFY(finishes(next));
    QCOMPARE(next->error(), QNetworkReply::NoError);
}

void TestFakeBackend::closedPortAndStopRefuseThenRestartServesTheSamePort()
{
    // Nothing listens on this port, so the connection is refused. That is a different error from a
    // dropped connection, which reports RemoteHostClosedError.
    const ReplyPtr closed(m_nam->get(QNetworkRequest(QUrl(FakeBackend::closedPortUrl() + "/api/v1/ping"))));
    QVERIFY(finishes(closed));
    QCOMPARE(closed->error(), QNetworkReply::ConnectionRefusedError);

    // A kept-alive connection and a WebSocket exist when the backend stops.
    m_backend->setRoute("GET", "/api/v1/ping", FakeReply::jsonText("1"));
    ReplyPtr reply = get("/api/v1/ping");
    QVERIFY(finishes(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    Client client(m_backend->webSocketUrl());
    QTRY_VERIFY(client.connected);

    // Noted before stop() to compare with the port after restart(): addresses built earlier must
    // work again.
    const quint16 port = m_backend->port();
    m_backend->stop();
    QVERIFY(!m_backend->isListening());
    QTRY_VERIFY(client.disconnected);
    // The record of socket 0 outlives its connection. It keeps its index and only its open flag
    // turns false.
    QTRY_VERIFY(!m_backend->webSocket(0).open);
    reply = get("/api/v1/ping");
    QVERIFY(finishes(reply));
    QCOMPARE(reply->error(), QNetworkReply::ConnectionRefusedError);

    QVERIFY(m_backend->restart());
    QCOMPARE(m_backend->port(), port);
    // The route is not set again: routes scripted before stop() must still answer after restart().
    reply = get("/api/v1/ping");
    QVERIFY(finishes(reply));
    QCOMPARE(reply->readAll(), QByteArray("1"));
    Client again(m_backend->webSocketUrl());
    QTRY_VERIFY(again.connected);
    // Counts open sockets only, so the first client, cut off by stop(), is not among them.
    QCOMPARE(m_backend->openWebSocketCount(), 1);
}

void TestFakeBackend::webSocketRecordsTheQueryAndCarriesFramesBothWays()
{
    QSignalSpy connected(m_backend.get(), &FakeBackend::webSocketConnected);
    QSignalSpy frames(m_backend.get(), &FakeBackend::webSocketTextReceived);
    Client first(m_backend->webSocketUrl("device_type=windows&token=a%2Bb%26c"));
    // Sockets are numbered in the order they arrive. Waiting for the first before opening the
    // second fixes which client is 0 and which is 1.
    QVERIFY(m_backend->waitForWebSockets(1));
    Client second(m_backend->webSocketUrl("device_type=windows&token=t2"));
    QVERIFY(m_backend->waitForWebSockets(2));
    // The backend can know a socket before its client has heard that the handshake is done, so
    // both sides are awaited.
    QTRY_VERIFY(first.connected && second.connected);
    QCOMPARE(connected.size(), 2);

    // %2B and %26 must come back as + and & inside the token: the plus is not read as a space, and
    // the ampersand does not start a new parameter.
    QCOMPARE(m_backend->webSocket(0).query.queryItemValue("token", QUrl::FullyDecoded), QStringLiteral("a+b&c"));
    QCOMPARE(m_backend->webSocket(0).query.queryItemValue("device_type"), QStringLiteral("windows"));
    QCOMPARE(m_backend->webSocket(1).requestUrl.path(), QStringLiteral("/api/v1/ws"));
    // The upgrade shows in the request log too.
    QCOMPARE(m_backend->requestCount("/api/v1/ws"), 2);

    first.socket.sendTextMessage(R"({"type":"ping"})");
    second.socket.sendTextMessage("hello");
    // The frames come over two connections in no fixed order, so only their number is awaited
    // here; the content is then checked for each socket.
    QTRY_COMPARE(frames.size(), 2);
    QCOMPARE(m_backend->webSocket(0).framesReceived, QStringList{R"({"type":"ping"})"});
    QCOMPARE(m_backend->webSocket(1).framesReceived, QStringList{"hello"});

    QVERIFY(m_backend->sendText(1, "only you"));
    // The result is the number of sockets the text was sent to. An index with no socket, such as 7
    // below, makes sendText() return false instead.
    QCOMPARE(m_backend->sendTextToAll("everyone"), 2);
    QVERIFY(!m_backend->sendText(7, "nobody"));
    // Both frames went over one connection, so their order is certain and can be compared.
    QTRY_COMPARE(second.received, (QStringList{"only you", "everyone"}));
    QTRY_COMPARE(first.received, QStringList{"everyone"});
}

void TestFakeBackend::webSocketServerCloseAndAbortReachTheClient()
{
    QSignalSpy disconnected(m_backend.get(), &FakeBackend::webSocketDisconnected);
    Client closed(m_backend->webSocketUrl());
    QVERIFY(m_backend->waitForWebSockets(1));
    Client aborted(m_backend->webSocketUrl());
    QVERIFY(m_backend->waitForWebSockets(2));
    QTRY_VERIFY(closed.connected && aborted.connected);

    // Codes from 4000 to 4999 are left to applications by the WebSocket protocol. Code and reason
    // must both reach the client unchanged.
    QVERIFY(m_backend->closeWebSocket(0, 4001, "kicked"));
    QVERIFY(m_backend->abortWebSocket(1));
    QTRY_VERIFY(closed.disconnected && aborted.disconnected);
    QTRY_COMPARE(disconnected.size(), 2);
    QCOMPARE(int(closed.socket.closeCode()), 4001);
    QCOMPARE(closed.socket.closeReason(), QStringLiteral("kicked"));
    // A close with a close frame is no error, so the value is still the one the Client started
    // with.
    QCOMPARE(closed.error, QAbstractSocket::UnknownSocketError);
    // No close frame on an abort: the client just loses the connection.
    QCOMPARE(aborted.error, QAbstractSocket::RemoteHostClosedError);
    QCOMPARE(aborted.socket.closeReason(), QString());
    QCOMPARE(m_backend->webSocket(0).closeCode, 4001);
    QCOMPARE(m_backend->openWebSocketCount(), 0);
    // Both sockets are closed by now, and for a closed one these calls return false.
    QVERIFY(!m_backend->closeWebSocket(0));
    QVERIFY(!m_backend->abortWebSocket(1));
}

void TestFakeBackend::refusedUpgradeFailsTheClientUntilTheRouteIsRemoved()
{
    // A route scripted on the WebSocket path goes before the upgrade: the client gets an ordinary
    // 401 answer to its handshake and never connects.
    m_backend->setRoute("GET", FakeBackend::webSocketPath, FakeReply::envelope(401, "token invalid", 401));
    Client refused(m_backend->webSocketUrl("token=bad"));
    QTRY_VERIFY(refused.error != QAbstractSocket::UnknownSocketError);
    QVERIFY(!refused.connected);
    QCOMPARE(m_backend->requestCount(FakeBackend::webSocketPath), 1);
    QVERIFY(m_backend->waitIdle());
    // The refused attempt shows among the requests but leaves no socket behind, so the client
    // accepted below becomes socket 0.
    QVERIFY(m_backend->webSockets().isEmpty());

    m_backend->removeRoute("GET", FakeBackend::webSocketPath);
    Client accepted(m_backend->webSocketUrl("token=good"));
    QTRY_VERIFY(accepted.connected);
    QCOMPARE(m_backend->webSockets().size(), 1);
    QCOMPARE(m_backend->webSocket(0).query.queryItemValue("token"), QStringLiteral("good"));
}

void TestFakeBackend::destroyingWithHungRequestsAndOpenSocketsIsSafe()
{
    ManualScheduler clock;
    m_backend->setRoute("GET", "/api/v1/hang", FakeReply::hung());
    m_backend->setRoute("GET", "/api/v1/later", FakeReply::jsonText("1").after(5s));
    const ReplyPtr hung = get("/api/v1/hang");
    const ReplyPtr later = get("/api/v1/later");
    Client client(m_backend->webSocketUrl());
    // Both requests and the socket must have reached the backend before it goes; otherwise there
    // would be nothing held, delayed or open at that point.
    QVERIFY(m_backend->waitForRequests("/api/v1/hang"));
    QVERIFY(m_backend->waitForRequests("/api/v1/later"));
    QTRY_VERIFY(client.connected);

    m_backend.reset();
    clock.advance(10s); // the delayed reply's timer must find nothing to answer
    QVERIFY(finishes(hung));
    QVERIFY(finishes(later));
    // Which error it is stays open. What matters is that each reply ends, and not as a success.
    QVERIFY(hung->error() != QNetworkReply::NoError);
    QVERIFY(later->error() != QNetworkReply::NoError);
    QTRY_VERIFY(client.disconnected);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_fake_backend.moc"
