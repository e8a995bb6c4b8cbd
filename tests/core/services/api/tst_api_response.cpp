/*
 * Checks the step between raw HTTP results and what callers see: JSON bodies, failed transfers and
 * network errors become ApiResponse values, and path segments and query pairs become encoded text.
 * The calls are made directly on fixed inputs, so no server, event loop or clock takes part. Most
 * checks come as a pair, where a slot ending in _data fills a table and the slot of the same name
 * runs once per row, fetching columns by name. The converter tests use a small typed payload with
 * a reader that refuses wrong shapes. User-facing texts are compared exactly, so a changed wording
 * in the mapping has to be changed here too.
 */
#include <QtTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/services/api/api_error_mapping.h"
#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"
#include "core/services/api/api_transfer.h"

using namespace lanmere;
namespace json = boost::json;

namespace {

// Accepts only text holding a JSON object: malformed text makes parse throw, and another kind of
// value makes as_object throw. The object is returned by value, so it does not depend on the
// parsed temporary.
json::object object(const char *text)
{
    return json::parse(text).as_object();
}

// A minimal typed payload, enough to tell converted data from the raw JSON value.
struct Point
{
    std::int64_t x = 0;
};

// Reports a wrong shape as nullopt instead of throwing. {"x":9} gives 9, while {"x":"9"} is
// refused because the text is not turned into a number.
std::optional<Point> readPoint(const json::value &value)
{
    const auto *object = value.if_object();
    // if_object gives a null pointer for a value that is not an object, so the lookup is made only
    // behind that check.
    const auto *x = object ? object->if_contains("x") : nullptr;
    if (!x || !x->is_int64())
        return std::nullopt;
    return Point{x->get_int64()};
}

} // namespace

// Qt Test runs the private slots as tests in the order declared and takes a name ending in _data
// as the table for its partner. Renaming one of a pair without the other cuts the test off from
// its rows.
class TestApiResponse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void envelope_data();
    void envelope();
    void converterRunsOnlyOnNonNullData();
    void converterRefusalOrThrowIsTheUnexpectedFailure();
    void sanitizer_data();
    void sanitizer();
    void parseResponse_data();
    void parseResponse();
    void badResponse_data();
    void badResponse();
    void failureKinds_data();
    void failureKinds();
    void networkErrorTable_data();
    void networkErrorTable();
    void extractToken_data();
    void extractToken();
    void pathSegmentsStayInTheirSegment_data();
    void pathSegmentsStayInTheirSegment();
    void queryKeepsOrderAndEscapes();
};

void TestApiResponse::envelope_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("data"); // serialised raw data, "<absent>" when absent

    // The text "0" is read as a number, a null message becomes empty text, and a missing data key
    // leaves data absent.
    QTest::newRow("text code, null message") << R"({"code":"0","message":null})" << true << qint64(0) << "" << "<absent>";
    QTest::newRow("non-numeric code") << R"({"code":"abc","message":"x"})" << true << qint64(0) << "x" << "<absent>";
    QTest::newRow("real code") << R"({"code":12.5})" << true << qint64(0) << "" << "<absent>";
    // A real number is not read as a code even when it is whole: 3.0 gives 0, not 3. Integers and
    // text holding an integer are what counts.
    QTest::newRow("whole real code") << R"({"code":3.0})" << true << qint64(0) << "" << "<absent>";
    QTest::newRow("text code") << R"({"code":" 42 "})" << true << qint64(42) << "" << "<absent>";
    QTest::newRow("negative") << R"({"code":-7,"message":"no"})" << true << qint64(-7) << "no" << "<absent>";
    // This is 2^64 - 1, too large for the signed 64-bit code. It must come out as 0 and not wrap
    // round to -1.
    QTest::newRow("huge unsigned code") << R"({"code":18446744073709551615})" << true << qint64(0) << "" << "<absent>";
    QTest::newRow("object code") << R"({"code":{"a":1}})" << true << qint64(0) << "" << "<absent>";
    // An untyped response keeps JSON null as a value of its own, so it serialises to "null" and
    // stays distinct from a missing key.
    QTest::newRow("null data kept raw") << R"({"code":0,"data":null})" << true << qint64(0) << "" << "null";
    QTest::newRow("array data") << R"({"code":0,"data":[1,2]})" << true << qint64(0) << "" << "[1,2]";
    // A numeric message makes fromJson refuse the whole envelope. The last three columns are
    // fillers here, since the test stops before comparing them.
    QTest::newRow("message not text") << R"({"code":0,"message":5})" << false << qint64(0) << "" << "";
}

void TestApiResponse::envelope()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    const auto response = ApiResponse<>::fromJson(object(text.toUtf8().constData()));
    QCOMPARE(response.has_value(), readable);
    // An unreadable envelope gives an empty optional, so going on would dereference nothing.
    if (!readable)
        return;
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(QString, data);
    QCOMPARE(response->code(), code);
    // Success means code 0 and nothing else, so a code that cannot be read, such as "abc", also
    // counts as success.
    QCOMPARE(response->isSuccess(), code == 0);
    QCOMPARE(response->message(), message);
    // Raw data is compared as compact JSON text, which is why the expected "[1,2]" has no spaces.
    QCOMPARE(response->data() ? QString::fromStdString(json::serialize(*response->data())) : QStringLiteral("<absent>"), data);
}

// Counts converter calls to show that null and missing data bypass it. Otherwise a converter that
// refuses null would turn a valid response without data into a failure.
void TestApiResponse::converterRunsOnlyOnNonNullData()
{
    int calls = 0;
    const JsonConverter<Point> counting = [&calls](const json::value &value) {
        ++calls;
        return readPoint(value);
    };
    const auto nullData = ApiResponse<Point>::fromJson(object(R"({"code":0,"data":null})"), counting);
    // Two layers are checked: the outer optional says the envelope was readable, the inner one
    // whether it carried data.
    QVERIFY(nullData && !nullData->data());
    const auto missing = ApiResponse<Point>::fromJson(object(R"({"code":3,"message":"m"})"), counting);
    QVERIFY(missing && !missing->data() && missing->code() == 3);
    QCOMPARE(calls, 0);

    const auto point = ApiResponse<Point>::fromJson(object(R"({"code":0,"data":{"x":9}})"), counting);
    QCOMPARE(calls, 1);
    QVERIFY(point && point->data());
    QCOMPARE(point->data()->x, 9);

    // Direct construction, for results made on the client.
    const ApiResponse<Point> refused(460, QStringLiteral("refused"));
    QCOMPARE(refused.code(), 460);
    QVERIFY(!refused.isSuccess() && !refused.data());
}

// The two ways in report a refusing converter differently: fromJson returns an empty optional,
// while convert still returns a response, with code -1 and the general message.
void TestApiResponse::converterRefusalOrThrowIsTheUnexpectedFailure()
{
    const auto wrongShape = ApiResponse<Point>::fromJson(object(R"({"code":0,"data":{"x":"9"}})"), readPoint);
    QVERIFY(!wrongShape);

    // The raw response is a success with its own message, so the checks below also show that
    // neither its code 0 nor "ok" survives a failed conversion.
    const ApiResponse<> raw(0, QStringLiteral("ok"), json::parse(R"({"x":"nine"})"));
    const auto refused = ApiResponse<Point>::convert(raw, readPoint);
    QCOMPARE(refused.code(), -1);
    QCOMPARE(refused.message(), QStringLiteral("发生未知错误"));

    const JsonConverter<Point> throwing = [](const json::value &value) -> std::optional<Point> {
        // at() throws for a missing key. convert has to catch that and give the same result as a
        // plain refusal, without letting the exception reach the caller.
        return Point{value.as_object().at("missing").as_int64()}; // throws
    };
    const auto thrown = ApiResponse<Point>::convert(raw, throwing);
    QCOMPARE(thrown.code(), -1);
    QCOMPARE(thrown.message(), QStringLiteral("发生未知错误"));

    const auto converted = ApiResponse<Point>::convert(ApiResponse<>(0, {}, json::parse(R"({"x":4})")), readPoint);
    QVERIFY(converted.isSuccess() && converted.data() && converted.data()->x == 4);
}

// Texts that reveal server internals are replaced as a whole by one fixed message; other texts are
// only trimmed. The mixed-case rows pin down that markers match regardless of case and anywhere in
// the text.
void TestApiResponse::sanitizer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString hidden = QStringLiteral("消息服务暂时不可用，请稍后重试");
    QTest::newRow("blank") << " \n " << "";
    QTest::newRow("plain trimmed") << "  余额不足 " << "余额不足";
    QTest::newRow("topology mixed case") << "ToPoLoGy was destroyed" << hidden;
    QTest::newRow("not authorized on") << "not authorized on admin to execute" << hidden;
    QTest::newRow("command {") << "command { find: 1 }" << hidden;
    QTest::newRow("$db:") << "x $db: \"im\"" << hidden;
    QTest::newRow("kwenduro_messages") << "KWENDURO_MESSAGES full" << hidden;
    QTest::newRow("messages_") << "index messages_2024 broken" << hidden;
    QTest::newRow("server selection timeout") << "Server Selection Timeout after 30000ms" << hidden;
    QTest::newRow("connection refused") << "dial tcp: Connection Refused" << hidden;
    QTest::newRow("mongo") << "MongoError: x" << hidden;
    // The underscore is part of the marker: "messages_2024" is hidden, but the ordinary word
    // "messages" must pass unchanged.
    QTest::newRow("message without underscore") << "new messages arrived" << "new messages arrived";
}

void TestApiResponse::sanitizer()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(api_mapping::sanitizeServerMessage(text), expected);
}

void TestApiResponse::parseResponse_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hasData");
    const QString badFormat = QStringLiteral("响应格式错误");
    QTest::newRow("envelope") << QByteArray(R"({"code":0,"message":" ok ","data":{"a":1}})") << qint64(0) << "ok" << true;
    // parseResponse is more lenient than fromJson on this point: 404 becomes the text "404", where
    // fromJson would refuse the envelope.
    QTest::newRow("message number turned into text") << QByteArray(R"({"code":1,"message":404})") << qint64(1) << "404" << false;
    QTest::newRow("internals hidden") << QByteArray(R"({"code":5,"message":"mongo down"})") << qint64(5)
                                      << "消息服务暂时不可用，请稍后重试" << false;
    // A missing code reads as 0, so a body holding only data is a success. The empty list still
    // counts as data.
    QTest::newRow("no code is success") << QByteArray(R"({"data":[]})") << qint64(0) << "" << true;
    QTest::newRow("malformed JSON") << QByteArray(R"({"code":0,)") << qint64(-1) << badFormat << false;
    // Valid JSON is not enough, because the top level must be an object. An array or a bare text
    // gives the same -1 as malformed input.
    QTest::newRow("JSON array") << QByteArray(R"([{"code":0}])") << qint64(-1) << badFormat << false;
    QTest::newRow("JSON text") << QByteArray(R"("ok")") << qint64(-1) << badFormat << false;
    QTest::newRow("empty body") << QByteArray() << qint64(-1) << badFormat << false;
    QTest::newRow("HTML") << QByteArray("<html><body>502</body></html>") << qint64(-1) << badFormat << false;
    // The bytes 0xff and 0xfe cannot occur in UTF-8. A raw string literal would not interpret the
    // escapes, so this row uses an ordinary one.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"message\":\"\xff\xfe\"}") << qint64(-1) << badFormat << false;
}

void TestApiResponse::parseResponse()
{
    QFETCH(QByteArray, body);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(bool, hasData);
    const ApiResponse<> response = api_mapping::parseResponse(body);
    QCOMPARE(response.code(), code);
    QCOMPARE(response.message(), message);
    QCOMPARE(response.data().has_value(), hasData);
}

// An error response prefers what a JSON body says and falls back to the HTTP status, both for the
// code and for the message.
void TestApiResponse::badResponse_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("500 no body") << 500 << QByteArray() << qint64(500) << "服务器繁忙，请稍后重试";
    QTest::newRow("503 HTML") << 503 << QByteArray("<h1>busy</h1>") << qint64(503) << "服务器繁忙，请稍后重试";
    QTest::newRow("404") << 404 << QByteArray("nope") << qint64(404) << "请求的资源不存在";
    QTest::newRow("401") << 401 << QByteArray() << qint64(401) << "登录已过期，请重新登录";
    QTest::newRow("403") << 403 << QByteArray() << qint64(403) << "没有权限";
    // A status without a text of its own gets the general one, while the status itself is kept as
    // the code.
    QTest::newRow("418") << 418 << QByteArray() << qint64(418) << "请求失败";
    // Here the body is readable but has no message, so the text differs from the one a 400 without
    // JSON would draw from its status. The code comes from the body: 1001, not 400.
    QTest::newRow("JSON without message") << 400 << QByteArray(R"({"code":1001})") << qint64(1001) << "服务器错误";
    // An unreadable code falls back to the status, 422. The 0 that fromJson gives would make this
    // error look like a success.
    QTest::newRow("non-numeric code gives status") << 422 << QByteArray(R"({"code":"bad","message":"x"})") << qint64(422) << "x";
    QTest::newRow("text code") << 400 << QByteArray(R"({"code":"2002","message":" 重复 "})") << qint64(2002) << "重复";
    QTest::newRow("sanitised") << 500 << QByteArray(R"({"message":"server selection timeout"})") << qint64(500)
                               << "消息服务暂时不可用，请稍后重试";
}

void TestApiResponse::badResponse()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    ApiTransferResult failure;
    failure.failure = ApiFailureKind::BadResponse;
    failure.status = status;
    failure.body = body;
    const ApiResponse<> response = api_mapping::handleError(failure);
    QCOMPARE(response.code(), code);
    QCOMPARE(response.message(), message);
    QVERIFY(!response.data());
}

// The socketError flag matters for Unclassified alone in this table: set, it gives the text about
// reaching the server; clear, the general network text.
void TestApiResponse::failureKinds_data()
{
    QTest::addColumn<ApiFailureKind>("kind");
    QTest::addColumn<bool>("socketError");
    QTest::addColumn<QString>("message");
    QTest::newRow("connect") << ApiFailureKind::ConnectionTimeout << false << "连接超时，请检查网络";
    QTest::newRow("send") << ApiFailureKind::SendTimeout << false << "发送超时，请检查网络";
    QTest::newRow("receive") << ApiFailureKind::ReceiveTimeout << false << "服务器响应超时";
    QTest::newRow("certificate") << ApiFailureKind::BadCertificate << false << "证书验证失败";
    QTest::newRow("connection") << ApiFailureKind::ConnectionError << false << "网络连接失败，请检查网络设置";
    QTest::newRow("cancelled") << ApiFailureKind::Cancelled << false << "请求已取消";
    QTest::newRow("socket") << ApiFailureKind::Unclassified << true << "无法连接服务器，请检查网络";
    QTest::newRow("other") << ApiFailureKind::Unclassified << false << "网络异常，请稍后重试";
}

void TestApiResponse::failureKinds()
{
    QFETCH(ApiFailureKind, kind);
    QFETCH(bool, socketError);
    QFETCH(QString, message);
    // The detail text must not show up in the result, as the message is chosen by kind and the
    // code is -1 for each row.
    ApiTransferResult failure = ApiTransferResult::failed(kind, QStringLiteral("detail"));
    failure.socketError = socketError;
    const ApiResponse<> response = api_mapping::handleError(failure);
    QCOMPARE(response.code(), -1);
    QCOMPARE(response.message(), message);
}

void TestApiResponse::networkErrorTable_data()
{
    using E = QNetworkReply::NetworkError;
    QTest::addColumn<E>("error");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<ApiFailureKind>("kind");
    QTest::addColumn<bool>("socketError");
    QTest::newRow("refused") << E::ConnectionRefusedError << false << ApiFailureKind::ConnectionError << false;
    QTest::newRow("no host") << E::HostNotFoundError << false << ApiFailureKind::ConnectionError << false;
    QTest::newRow("closed before sending") << E::RemoteHostClosedError << false << ApiFailureKind::ConnectionError << false;
    // The same error as the row above, but the request had already gone out. The server may have
    // acted on it, so it must not be classed as a plain connection failure.
    QTest::newRow("closed after sending") << E::RemoteHostClosedError << true << ApiFailureKind::Unclassified << true;
    QTest::newRow("cancelled") << E::OperationCanceledError << true << ApiFailureKind::Cancelled << false;
    QTest::newRow("TLS") << E::SslHandshakeFailedError << false << ApiFailureKind::BadCertificate << false;
    QTest::newRow("protocol") << E::ProtocolFailure << true << ApiFailureKind::Unclassified << false;
    QTest::newRow("proxy") << E::ProxyConnectionRefusedError << false << ApiFailureKind::ConnectionError << false;
}

void TestApiResponse::networkErrorTable()
{
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(bool, reached);
    QFETCH(ApiFailureKind, kind);
    QFETCH(bool, socketError);
    // Starts as the opposite of the expected value, so classify has to write the flag in both
    // cases; leaving it untouched fails the comparison.
    bool socket = !socketError;
    QCOMPARE(ApiTransport::classify(error, reached, &socket), kind);
    QCOMPARE(socket, socketError);
}

// A token is taken only from status 200 with the integer code 0 and a non-empty text token. Each
// later row breaks one of these conditions or the shape around them, and must give no token.
void TestApiResponse::extractToken_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<QString>>("token");
    QTest::newRow("token") << 200 << QByteArray(R"({"code":0,"data":{"token":"t2"}})") << std::optional<QString>("t2");
    QTest::newRow("201") << 201 << QByteArray(R"({"code":0,"data":{"token":"t2"}})") << std::optional<QString>();
    // Stricter than the envelope, which reads the text "0" as code 0.
    QTest::newRow("text code") << 200 << QByteArray(R"({"code":"0","data":{"token":"t2"}})") << std::optional<QString>();
    QTest::newRow("code 1") << 200 << QByteArray(R"({"code":1,"data":{"token":"t2"}})") << std::optional<QString>();
    QTest::newRow("empty token") << 200 << QByteArray(R"({"code":0,"data":{"token":""}})") << std::optional<QString>();
    QTest::newRow("number token") << 200 << QByteArray(R"({"code":0,"data":{"token":5}})") << std::optional<QString>();
    QTest::newRow("data list") << 200 << QByteArray(R"({"code":0,"data":["t2"]})") << std::optional<QString>();
    QTest::newRow("not JSON") << 200 << QByteArray("t2") << std::optional<QString>();
}

void TestApiResponse::extractToken()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(std::optional<QString>, token);
    QCOMPARE(api_mapping::extractToken(status, body), token);
}

void TestApiResponse::pathSegmentsStayInTheirSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "c-42_x.y~" << "/chat/c-42_x.y~/members" << true;
    // Slashes become %2F and the question mark %3F, so the id stays one segment and cannot add a
    // query. Dots need no escaping and remain.
    QTest::newRow("traversal") << "../../user/sessions?x=" << "/chat/..%2F..%2Fuser%2Fsessions%3Fx%3D/members" << true;
    QTest::newRow("hash, space, unicode") << "a#b c群" << "/chat/a%23b%20c%E7%BE%A4/members" << true;
    // The percent sign itself is escaped, so one decoding gives back "%2e%2e" and not two dots.
    QTest::newRow("percent") << "%2e%2e" << "/chat/%252e%252e/members" << true;
    // Escaping leaves dots alone, so an id that is just "." or ".." would still be read as a step
    // in the path. Such a path is marked invalid, as is an empty segment, and its text is not
    // compared.
    QTest::newRow("dot-dot") << ".." << "/chat/../members" << false;
    QTest::newRow("dot") << "." << "/chat/./members" << false;
    QTest::newRow("empty") << "" << "/chat//members" << false;
}

void TestApiResponse::pathSegmentsStayInTheirSegment()
{
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(bool, valid);
    const ApiPath built{"chat", id, "members"};
    QCOMPARE(built.isValid(), valid);
    if (valid)
        QCOMPARE(built.toString(), path);
    // A path given as a single text is taken as it stands, with its slashes kept. Only the list
    // form escapes its parts.
    const ApiPath fixed("/message/send");
    QVERIFY(fixed.isValid());
    QCOMPARE(fixed.toString(), QStringLiteral("/message/send"));
}

void TestApiResponse::queryKeepsOrderAndEscapes()
{
    // Pairs keep the order given; sorting by key would yield "a=1&b=2".
    QCOMPARE(encodeQuery({{"b", "2"}, {"a", "1"}}), QStringLiteral("b=2&a=1"));
    // Keys are escaped like values, a space becomes %20 and a literal plus becomes %2B, since an
    // unescaped plus is often decoded as a space.
    QCOMPARE(encodeQuery({{"q", "a&b=c d+e#"}, {"k=", "群"}}), QStringLiteral("q=a%26b%3Dc%20d%2Be%23&k%3D=%E7%BE%A4"));
    QVERIFY(encodeQuery({}).isEmpty());
}

// Needs only a core application, with no display. The moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiResponse)
#include "tst_api_response.moc"
