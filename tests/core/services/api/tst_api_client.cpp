/*
 * Runs an ApiClient against a fake HTTP backend and a hand-moved clock, and checks both what
 * reaches the wire and what the caller gets back. A test sets its routes under /api/v1, the prefix
 * the client puts before its own paths, and then blocks on one call with QCoro::waitFor or keeps
 * several under way with started(). A started call exposes an optional that stays empty until the
 * answer is in, so the clock can be moved between request and result. Failures arrive as an
 * ApiResponse with a code and a message, where -1 marks those for which the client has no server
 * code to pass on.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_test_helpers.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace json = boost::json;

// Test data columns are stored and fetched through the meta-type system, so json::value has to be
// declared to it at global scope before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(boost::json::value)

namespace {

struct Item
{
    std::string name;
};

// Gives nullopt for whatever is not an object with a string under "name", so {"name":7} is
// unreadable rather than an empty Item. The typed calls below rely on that to tell a bad payload
// from a good one.
std::optional<Item> readItem(const json::value &value)
{
    const auto *object = value.if_object();
    const auto *name = object ? object->if_contains("name") : nullptr;
    if (!name || !name->is_string())
        return std::nullopt;
    return Item{std::string(name->get_string())};
}

// A success envelope whose data is exactly what readItem accepts.
FakeReply item(const char *name)
{
    return FakeReply::envelope(0, "ok", json::object{{"name", name}});
}

} // namespace

// A slot ending in _data fills the table for the slot it is named after, which then runs once per
// row. Fixture and client are local to the test, so a throttle window opened in one test cannot
// reach into the next.
class TestApiClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void concurrentIdenticalGetsShareOneTransfer();
    void getRepeatedWithin300msIsRefused();
    void waitOutGetGoesOnceTheWindowHasPassed();
    void waitOutGetWaitsForTheSameGetUnderWay();
    void outcomes_data();
    void outcomes();
    void typedPayload();
    void phoneBindNoticeAtMostOncePerSecond();
    void requestsCarryTokenBodyAndEncodedPath();
    void bodiesSpellRealsAsRecordsDo_data();
    void bodiesSpellRealsAsRecordsDo();
    void uploadSendsTheFormWithProgress();
    void followsTheServerOfApiConfig();
    void disposedClientSendsNothing();
    void disposeEndsRequestsUnderWay();
};

// Identical GETs share a transfer while it is under way, and all who joined get its answer. The
// order of the query pairs is part of the identity: a=1,b=2 and b=2,a=1 are two requests. POSTs
// are not merged even when path and body match, since each may have its own effect.
void TestApiClient::concurrentIdenticalGetsShareOneTransfer()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/items", item("shared").after(100ms));
    f.backend.setRoute("POST", "/api/v1/items", item("posted").after(100ms));
    ApiClient client;

    const auto first = started(client.get("/items", {{"a", "1"}, {"b", "2"}}));
    const auto second = started(client.get("/items", {{"a", "1"}, {"b", "2"}}));
    const auto reordered = started(client.get("/items", {{"b", "2"}, {"a", "1"}}));
    const auto postA = started(client.post("/items", json::object{{"n", 1}}));
    const auto postB = started(client.post("/items", json::object{{"n", 1}}));
    // All four must have arrived before the clock moves. A reply whose 100 ms began after the
    // advance would still be waiting when the checks below run.
    QVERIFY(f.backend.waitForRequests("/api/v1/items", 4));
    f.clock.advance(100ms);
    QTRY_VERIFY(first->has_value() && second->has_value() && reordered->has_value());
    QTRY_VERIFY(postA->has_value() && postB->has_value());

    QCOMPARE(f.backend.requestCount("/api/v1/items"), 4); // one shared GET, the reordered one, two POSTs
    for (const auto &result : {first, second, reordered}) {
        QVERIFY((*result)->isSuccess());
        QCOMPARE((*result)->data()->at("name").as_string(), "shared");
    }
    QVERIFY((*postA)->isSuccess() && (*postB)->isSuccess());
}

// The window of 300 ms counts from the start of the last GET that was sent. The refused call at
// 200 ms does not open a new one, otherwise the GET at 300 ms would be refused too.
void TestApiClient::getRepeatedWithin300msIsRefused()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/items", item("x"));
    f.backend.setRoute("POST", "/api/v1/items", item("x"));
    ApiClient client;

    QVERIFY(QCoro::waitFor(client.get("/items")).isSuccess());
    f.clock.advance(200ms);
    // Refused inside the client: the caller gets a -1 response at once, and the request count
    // stays at 1.
    const ApiResponse<> refused = QCoro::waitFor(client.get("/items"));
    QCOMPARE(refused.code(), -1);
    QCOMPARE(refused.message(), QStringLiteral("请求已取消"));
    QCOMPARE(f.backend.requestCount("/api/v1/items"), 1);
    QVERIFY(QCoro::waitFor(client.post("/items")).isSuccess()); // POSTs are never throttled

    f.clock.advance(100ms); // 300 ms after the first start
    QVERIFY(QCoro::waitFor(client.get("/items")).isSuccess());
    // The first GET, the POST and the GET at 300 ms.
    QCOMPARE(f.backend.requestCount("/api/v1/items"), 3);
}

void TestApiClient::waitOutGetGoesOnceTheWindowHasPassed()
{
    ApiFixture f;
    // The replies are handed out in order, one per request, so the name in a response tells which
    // transfer it came from.
    f.backend.setRoute("GET", "/api/v1/items", QList<FakeReply>{item("old"), item("new")});
    ApiClient client;

    // Without a recent start it goes at once.
    QCOMPARE(QCoro::waitFor(client.get("/items", {}, GetThrottle::WaitOut)).data()->at("name").as_string(), "old");
    f.clock.advance(100ms);
    // Called at 100 ms, this GET is held for the remaining 200 ms instead of being refused.
    const auto fresh = started(client.get("/items", {}, readItem, GetThrottle::WaitOut));
    // Everyone else still meets the throttle.
    QCOMPARE(QCoro::waitFor(client.get("/items")).message(), QStringLiteral("请求已取消"));
    // Now at 299 ms, one short of the window's end. Running the event loop gives a GET released
    // too early the chance to show itself.
    f.clock.advance(199ms);
    QCoreApplication::processEvents();
    QVERIFY(!fresh->has_value());
    QCOMPARE(f.backend.requestCount("/api/v1/items"), 1);

    f.clock.advance(1ms); // 300 ms after the first start
    QTRY_VERIFY(fresh->has_value());
    QVERIFY((*fresh)->isSuccess());
    QCOMPARE((*fresh)->data()->name, "new");
    QCOMPARE(f.backend.requestCount("/api/v1/items"), 2);
}

// A WaitOut GET does not join a transfer that began before it, because its caller wants an answer
// no older than the call. It waits for that transfer to end and for the window to pass: asked at 0
// ms, first answer at 100 ms, sent at 300 ms.
void TestApiClient::waitOutGetWaitsForTheSameGetUnderWay()
{
    ApiFixture f;
    f.backend.setRoute("GET", "/api/v1/items", QList<FakeReply>{item("old").after(100ms), item("new")});
    ApiClient client;

    const auto first = started(client.get("/items"));
    // The first request has to be at the backend before the others are made, so that it takes the
    // "old" reply and its delay is running.
    QVERIFY(f.backend.waitForRequests("/api/v1/items"));
    const auto fresh = started(client.get("/items", {}, GetThrottle::WaitOut));
    // A plain GET within the window is not refused here: as long as the same GET is under way,
    // joining it comes before the throttle.
    const auto joined = started(client.get("/items"));
    f.clock.advance(100ms);
    QTRY_VERIFY(first->has_value() && joined->has_value());
    QCOMPARE((*joined)->data()->at("name").as_string(), "old");
    QVERIFY(!fresh->has_value()); // the answer under way was asked for before it

    f.clock.advance(200ms);
    QTRY_VERIFY(fresh->has_value());
    QCOMPARE((*fresh)->data()->at("name").as_string(), "new");
    QCOMPARE(f.backend.requestCount("/api/v1/items"), 2);
}

// With a 2xx status the body must be a JSON object, or the result is -1 with the format message.
// With an error status the code is the HTTP status and the text comes from the envelope or,
// failing that, from the status. hasData asks only whether the optional is set, which is why a
// refusal sent with status 200 has it.
void TestApiClient::outcomes_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hasData");
    const QString badFormat = QStringLiteral("响应格式错误");
    QTest::newRow("envelope") << FakeReply::envelope(0, " done ", json::object{{"k", 1}}) << qint64(0) << "done" << true;
    QTest::newRow("server refusal in 200") << FakeReply::envelope(1001, "余额不足") << qint64(1001) << "余额不足" << true;
    QTest::newRow("2xx plain text") << FakeReply::raw("ok", "text/plain") << qint64(-1) << badFormat << false;
    QTest::newRow("200 HTML") << FakeReply::raw("<html>hi</html>", "text/html") << qint64(-1) << badFormat << false;
    QTest::newRow("malformed JSON") << FakeReply::jsonText(R"({"code":0,"data":)") << qint64(-1) << badFormat << false;
    QTest::newRow("JSON array") << FakeReply::jsonText(R"([1,2])") << qint64(-1) << badFormat << false;
    QTest::newRow("empty body") << FakeReply::raw({}, {}) << qint64(-1) << badFormat << false;
    // An envelope with members of the wrong kind is still read: an array as code counts as 0, an
    // object as message is written out as JSON text, and the string stays as data. The row is
    // therefore a success.
    QTest::newRow("wrong kinds") << FakeReply::jsonText(R"({"code":[0],"message":{"a":1},"data":"x"})") << qint64(0)
                                 << R"({"a":1})" << true;
    QTest::newRow("500 without JSON") << FakeReply::raw("oops", "text/plain", 500) << qint64(500) << "服务器繁忙，请稍后重试" << false;
    QTest::newRow("404") << FakeReply::raw({}, {}, 404) << qint64(404) << "请求的资源不存在" << false;
    QTest::newRow("418") << FakeReply::raw({}, {}, 418) << qint64(418) << "请求失败" << false;
    // The code "x" is not a number, so the status 400 takes its place. The message names a part of
    // the server's insides and is replaced by a text meant for users.
    QTest::newRow("400 envelope") << FakeReply::jsonText(R"({"code":"x","message":" mongo timeout "})", 400) << qint64(400)
                                  << "消息服务暂时不可用，请稍后重试" << false;
    QTest::newRow("dropped connection") << FakeReply::dropped() << qint64(-1) << "无法连接服务器，请检查网络" << false;
}

// A POST is neither throttled nor repeated once it may have reached the server. Even the dropped
// connection therefore ends without a retry pause, and waitFor returns although nobody moves the
// clock.
void TestApiClient::outcomes()
{
    QFETCH(FakeReply, reply);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(bool, hasData);
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/thing", reply);
    ApiClient client;
    const ApiResponse<> response = QCoro::waitFor(client.post("/thing"));
    QCOMPARE(response.code(), code);
    QCOMPARE(response.message(), message);
    QCOMPARE(response.data().has_value(), hasData);
}

void TestApiClient::typedPayload()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/good", item("alice"));
    f.backend.setRoute("POST", "/api/v1/bad", FakeReply::envelope(0, "ok", json::object{{"name", 7}}));
    f.backend.setRoute("POST", "/api/v1/refused", FakeReply::envelope(2, "不行"));
    ApiClient client;

    const ApiResponse<Item> good = QCoro::waitFor(client.post("/good", std::nullopt, readItem));
    QVERIFY(good.isSuccess() && good.data());
    QCOMPARE(good.data()->name, "alice");

    // The payload type is deduced from what the reader returns, so a lambda giving optional<Item>
    // yields the same response type as the plain function.
    const auto viaLambda = QCoro::waitFor(client.post("/good", std::nullopt, [](const json::value &value) {
        return readItem(value);
    }));
    QCOMPARE(viaLambda.data()->name, "alice");

    // The envelope is a success, but its payload cannot be read as an Item. That makes the whole
    // response a failure, so a caller who checks isSuccess() does not meet missing data.
    const ApiResponse<Item> bad = QCoro::waitFor(client.post("/bad", std::nullopt, readItem));
    QCOMPARE(bad.code(), -1);
    QCOMPARE(bad.message(), QStringLiteral("发生未知错误"));

    // The server's own code and message win over the unreadable payload: 2 stays 2 and does not
    // become -1.
    const ApiResponse<Item> refused = QCoro::waitFor(client.post("/refused", std::nullopt, readItem));
    QCOMPARE(refused.code(), 2);
    QCOMPARE(refused.message(), QStringLiteral("不行"));
    QVERIFY(!refused.data());
}

// The notice is raised by a 403 that asks for a phone number, whether the code is in a 200
// envelope or is the HTTP status. Raised at 0 ms, it is silent up to 999 ms and raised again at
// 1000 ms. Silent hits do not extend the second, and the response reaches its caller either way.
void TestApiClient::phoneBindNoticeAtMostOncePerSecond()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/in-envelope", FakeReply::envelope(403, "请先绑定手机号"));
    f.backend.setRoute("POST", "/api/v1/as-status", FakeReply::jsonText(R"({"message":"需要绑定手机号"})", 403));
    f.backend.setRoute("POST", "/api/v1/other", FakeReply::envelope(403, "没有权限"));
    ApiClient client;
    int notices = 0;
    client.setOnPhoneBindRequired([&notices] { ++notices; });

    const ApiResponse<> first = QCoro::waitFor(client.post("/in-envelope"));
    QCOMPARE(first.code(), 403);
    QCOMPARE(first.message(), QStringLiteral("请先绑定手机号"));
    QCOMPARE(notices, 1);
    QCoro::waitFor(client.post("/as-status"));
    QCoro::waitFor(client.post("/other"));
    f.clock.advance(999ms);
    QCoro::waitFor(client.post("/in-envelope"));
    QCOMPARE(notices, 1);
    f.clock.advance(1ms);
    const ApiResponse<> status = QCoro::waitFor(client.post("/as-status"));
    QCOMPARE(status.code(), 403);
    QCOMPARE(notices, 2);
}

void TestApiClient::requestsCarryTokenBodyAndEncodedPath()
{
    ApiFixture f;
    // As one path segment this id must stay one segment: its slashes, question mark and equals
    // sign are percent-encoded, so they can neither add path levels nor start a query.
    const QString hostileId = QStringLiteral("../../user/sessions?x=");
    const QString encodedPath = QStringLiteral("/api/v1/chat/..%2F..%2Fuser%2Fsessions%3Fx%3D/members");
    f.backend.setRoute("GET", encodedPath, item("m"));
    f.backend.setRoute("PUT", "/api/v1/user/me", item("me"));
    f.backend.setRoute("DELETE", "/api/v1/chat/c1", FakeReply::envelope(0, "deleted"));
    ApiClient client;
    client.setToken(heapText("tok-1"));

    QVERIFY(QCoro::waitFor(client.get(ApiPath{"chat", hostileId, "members"}, {{"page", "2"}})).isSuccess());
    QVERIFY(QCoro::waitFor(client.put("/user/me", json::object{{"nickname", "新名字"}})).isSuccess());
    QVERIFY(QCoro::waitFor(client.deleteRequest(ApiPath{"chat", "c1"})).isSuccess());
    client.setToken(std::nullopt);
    // No route is set for the login and its result is ignored, since only the recorded request
    // matters: with the token cleared it must carry no Authorization header.
    QCoro::waitFor(client.post("/auth/login", json::object{{"u", "a"}}));

    const QList<RecordedRequest> log = f.backend.requests();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0].path, encodedPath);
    QCOMPARE(log[0].queryValue("page"), QStringLiteral("2"));
    QCOMPARE(log[0].header("Authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(log[1].method, QByteArray("PUT"));
    QCOMPARE(log[1].header("Content-Type"), QByteArray("application/json"));
    QVERIFY(log[1].json);
    QCOMPARE(log[1].json->at("nickname").as_string(), "新名字");
    QCOMPARE(log[2].method, QByteArray("DELETE"));
    QCOMPARE(log[2].header("Authorization"), QByteArray("Bearer tok-1"));
    QVERIFY(log[3].header("Authorization").isEmpty());

    // A segment that could leave its place is refused before anything is sent.
    const ApiResponse<> dotDot = QCoro::waitFor(client.get(ApiPath{"chat", "..", "members"}));
    // Percent-encoding leaves dots as they are, so a bare ".." would still mean the parent level.
    // It is refused instead, and the log stays at four requests.
    QCOMPARE(dotDot.code(), -1);
    QCOMPARE(dotDot.message(), QStringLiteral("发生未知错误"));
    QCOMPARE(f.backend.requests().size(), 4);
}

// A real keeps its decimal point even when it is whole, and an integer gets none: 200.0 is sent as
// 200.0 and the integer 10 as 10. The kind of the JSON value decides, not its amount.
void TestApiClient::bodiesSpellRealsAsRecordsDo_data()
{
    QTest::addColumn<json::value>("amount");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("whole recharge") << json::value(200.0) << QByteArray(R"({"amount":200.0})");
    QTest::newRow("whole withdrawal") << json::value(100.0) << QByteArray(R"({"amount":100.0})");
    QTest::newRow("transfer") << json::value(52.0) << QByteArray(R"({"amount":52.0})");
    QTest::newRow("red packet") << json::value(6.66) << QByteArray(R"({"amount":6.66})");
    QTest::newRow("a cent") << json::value(0.01) << QByteArray(R"({"amount":0.01})");
    QTest::newRow("large") << json::value(12345678.9) << QByteArray(R"({"amount":12345678.9})");
    QTest::newRow("integer stays one") << json::value(std::int64_t(10)) << QByteArray(R"({"amount":10})");
}

void TestApiClient::bodiesSpellRealsAsRecordsDo()
{
    QFETCH(json::value, amount);
    QFETCH(QByteArray, body);
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/wallet/recharge", FakeReply::envelope(0, "ok"));
    f.backend.setRoute("PUT", "/api/v1/wallet/recharge", FakeReply::envelope(0, "ok"));
    ApiClient client;
    QVERIFY(QCoro::waitFor(client.post("/wallet/recharge", json::object{{"amount", amount}})).isSuccess());
    QVERIFY(QCoro::waitFor(client.put("/wallet/recharge", json::object{{"amount", amount}})).isSuccess());
    const QList<RecordedRequest> sent = f.backend.requestsTo("/api/v1/wallet/recharge");
    QCOMPARE(sent.size(), 2);
    // The raw bytes are compared, because after parsing 200.0 and 2E2 would be equal and the
    // spelling could no longer be told apart.
    QCOMPARE(sent[0].body, body);
    QCOMPARE(sent[1].body, body);
}

void TestApiClient::uploadSendsTheFormWithProgress()
{
    ApiFixture f;
    f.backend.setRoute("POST", "/api/v1/upload/image", FakeReply::envelope(0, "ok", json::object{{"url", "/uploads/a.png"}}));
    ApiClient client;
    client.setToken(QStringLiteral("tok"));
    MultipartForm form;
    form.fields.append({QStringLiteral("kind"), QStringLiteral("avatar")});
    // Put into the part's header as it stands, the quote would end the file name and the line
    // break would begin a header of its own. Both have to arrive percent-encoded.
    form.files.append({QStringLiteral("file"), QStringLiteral("a\"b\r\nX-Evil: 1.png"), QStringLiteral("image/png"),
                       QByteArray(64 * 1024, 'p')});
    qint64 lastSent = 0;
    qint64 lastTotal = 0;
    const ApiResponse<> response = QCoro::waitFor(client.upload("/upload/image", form, [&](qint64 sent, qint64 total) {
        lastSent = sent;
        lastTotal = total;
    }));
    QVERIFY(response.isSuccess());
    QCOMPARE(response.data()->at("url").as_string(), "/uploads/a.png");
    // The total covers the whole multipart body with its boundaries and part headers, so it
    // exceeds the 65536 bytes of the file. The last report must have reached that total.
    QVERIFY(lastTotal > 64 * 1024);
    QCOMPARE(lastSent, lastTotal);

    const RecordedRequest request = f.backend.requestsTo("/api/v1/upload/image").value(0);
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
    // Fields come before files, and the count is checked first because the lines below index into
    // the list.
    QCOMPARE(request.parts.size(), 2);
    QCOMPARE(request.parts[0].name, QByteArray("kind"));
    QCOMPARE(request.parts[0].data, QByteArray("avatar"));
    QCOMPARE(request.parts[1].name, QByteArray("file"));
    QCOMPARE(request.parts[1].fileName, QByteArray("a%22b%0D%0AX-Evil: 1.png"));
    QCOMPARE(request.parts[1].contentType, QByteArray("image/png"));
    QCOMPARE(request.parts[1].data, QByteArray(64 * 1024, 'p'));
}

void TestApiClient::followsTheServerOfApiConfig()
{
    ApiFixture f;
    FakeBackend other;
    f.backend.setRoute("POST", "/api/v1/where", item("first"));
    other.setRoute("POST", "/api/v1/where", item("second"));
    ApiClient client;
    QCOMPARE(QCoro::waitFor(client.post("/where")).data()->at("name").as_string(), "first");
    // A client that already exists follows the change with its next request. The trailing slash
    // must not end up doubled in the address, or the route would not match.
    ApiConfig::updateServer(other.baseUrl() + u'/');
    QCOMPARE(QCoro::waitFor(client.post("/where")).data()->at("name").as_string(), "second");
}

// After dispose() every kind of call answers at once with the same message and -1, without
// touching the network. A silent refresh gives nullopt although a token was set, and the expiry
// listener is not told, since disposing is not the end of a session.
void TestApiClient::disposedClientSendsNothing()
{
    ApiFixture f;
    ApiClient client;
    int calls = 0;
    client.setOnTokenExpired([&](std::optional<QString>) { ++calls; });
    client.setToken(QStringLiteral("t"));
    client.dispose();
    QVERIFY(client.isDisposed());

    const QString released = QStringLiteral("客户端已释放");
    QCOMPARE(QCoro::waitFor(client.get("/a")).message(), released);
    QCOMPARE(QCoro::waitFor(client.post("/a")).message(), released);
    QCOMPARE(QCoro::waitFor(client.put("/a", json::object{})).message(), released);
    QCOMPARE(QCoro::waitFor(client.deleteRequest("/a")).message(), released);
    const ApiResponse<> upload = QCoro::waitFor(client.upload("/a", MultipartForm{}));
    QCOMPARE(upload.code(), -1);
    QCOMPARE(upload.message(), released);
    QCOMPARE(QCoro::waitFor(client.refreshTokenSilently()), std::nullopt);
    QVERIFY(f.backend.requests().isEmpty());
    QCOMPARE(calls, 0);
}

void TestApiClient::disposeEndsRequestsUnderWay()
{
    ApiFixture f;
    // No request finishes by itself, so the results below can only come from the disposal.
    f.backend.setHangAll(true);
    auto client = std::make_unique<ApiClient>();
    const auto first = started(client->get("/slow"));
    const auto joined = started(client->get("/slow"));
    const auto waitingOut = started(client->get("/slow", {}, GetThrottle::WaitOut));
    const auto posted = started(client->post("/slow"));
    // Four calls but two requests: the second GET joined the first, and the WaitOut GET is still
    // waiting for that one to end.
    QVERIFY(f.backend.waitForRequests("/api/v1/slow", 2));
    client.reset(); // destroying disposes

    // The results live outside the client and can be read after it is gone. Calls that were under
    // way read as cancelled, unlike calls made after dispose(), which get the released message.
    QTRY_VERIFY(first->has_value() && joined->has_value() && waitingOut->has_value() && posted->has_value());
    for (const auto &result : {first, joined, waitingOut, posted}) {
        QCOMPARE((*result)->code(), -1);
        QCOMPARE((*result)->message(), QStringLiteral("请求已取消"));
    }
    f.clock.advance(10min); // no timer of the client is left to fire
    QCOMPARE(f.backend.requests().size(), 2);
}

// Gives the tests an event loop without a GUI. The .moc include that follows is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
