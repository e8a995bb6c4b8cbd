/*
 * Pins down how the server address is chosen, normalised and spread to everything derived from it:
 * the API base, the WebSocket address, rewritten media URLs, registered clients and the failover
 * handler. ApiConfig is reached only through static calls, so its state outlives a test function;
 * Qt Test runs init before each function and each data row, which gives every case a fresh start.
 * The _data functions fill tables whose rows the function of the same base name fetches one at a
 * time. Tests that depend on the environment variable must set or clear it themselves and then
 * reset.
 */
#include <QtTest>

#include <QCoroTask>

#include "core/services/api/api_config.h"
#include "lanmere_build_config.h"
#include "support/heap_text.h"

using lanmere::ApiConfig;
using lanmere::BaseUrlUpdatable;
using lanmere::testing::heapText;

namespace {

struct RecordingClient final : BaseUrlUpdatable
{
    // Not owned: the list must outlive the client, which holds in the test because the log is
    // declared before the clients.
    QStringList *log;
    QString name;
    RecordingClient(QStringList *log, QString name) : log(log), name(std::move(name)) {}
    void updateBaseUrl(const QString &serverUrl) override { log->append(name + u'=' + serverUrl); }
};

} // namespace

class TestApiConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ApiConfig::resetForTesting(); }
    void cleanupTestCase() { ApiConfig::resetForTesting(); }

    void startsOnTheBuiltInServerOrTheEnvironmentOverride();
    void updateServerRebasesClientsInOrderOnlyOnChange();
    void wsUrl_data();
    void wsUrl();
    void mediaUrl_data();
    void mediaUrl();
    void mediaUrlAcrossServerChanges_data();
    void mediaUrlAcrossServerChanges();
    void mediaUrlOnTheStartingServer();
    void failoverAsksTheInstalledHandler();
};

void TestApiConfig::startsOnTheBuiltInServerOrTheEnvironmentOverride()
{
    // Drops a value inherited from the shell, which would otherwise decide the result instead of
    // the built-in address.
    qunsetenv("LANMERE_SERVER_URL");
    QCOMPARE(ApiConfig::serverUrl(), QString::fromUtf8(lanmere::build::defaultServerUrl));
    QVERIFY(ApiConfig::serverUrl().startsWith(QLatin1String("https://")));
    // Paths such as "/api/v1" are appended as they stand, so a trailing slash here would give a
    // double one.
    QVERIFY(!ApiConfig::serverUrl().endsWith(u'/'));
    QCOMPARE(ApiConfig::apiBaseUrl(), ApiConfig::serverUrl() + QStringLiteral("/api/v1"));

    // Covers both clean-ups at once: the surrounding blanks and the final slash must go. The
    // address has been read already, so a reset comes before the new value is expected.
    qputenv("LANMERE_SERVER_URL", " http://127.0.0.1:8080/ ");
    ApiConfig::resetForTesting();
    QCOMPARE(ApiConfig::serverUrl(), QStringLiteral("http://127.0.0.1:8080"));
    qunsetenv("LANMERE_SERVER_URL");
    ApiConfig::resetForTesting();
    QCOMPARE(ApiConfig::serverUrl(), QString::fromUtf8(lanmere::build::defaultServerUrl));
}

void TestApiConfig::updateServerRebasesClientsInOrderOnlyOnChange()
{
    QStringList log;
    RecordingClient first(&log, QStringLiteral("first"));
    RecordingClient second(&log, QStringLiteral("second"));
    // Registered between the other two and removed before the first update, so the log also proves
    // that a removal from the middle keeps the remaining order.
    RecordingClient gone(&log, QStringLiteral("gone"));
    ApiConfig::registerClient(&first);
    ApiConfig::registerClient(&gone);
    ApiConfig::registerClient(&second);
    ApiConfig::unregisterClient(&gone);

    ApiConfig::updateServer(QStringLiteral("https://node-a.example.com"));
    QCOMPARE(log, (QStringList{"first=https://node-a.example.com", "second=https://node-a.example.com"}));

    log.clear();
    // The final slash is removed before the comparison with the current server, so this spelling
    // counts as no change.
    ApiConfig::updateServer(QStringLiteral("https://node-a.example.com/"));
    QVERIFY(log.isEmpty()); // the same server: nobody is touched
    QCOMPARE(ApiConfig::serverUrl(), QStringLiteral("https://node-a.example.com"));

    // Only one slash is stripped: "//" leaves "/", and the clients receive that same normalised
    // text.
    ApiConfig::updateServer(QStringLiteral("https://node-b.example.com//"));
    QCOMPARE(ApiConfig::serverUrl(), QStringLiteral("https://node-b.example.com/"));
    QCOMPARE(log, (QStringList{"first=https://node-b.example.com/", "second=https://node-b.example.com/"}));
    // The registry was given pointers to objects on this stack frame, so they have to be taken out
    // before the frame ends.
    ApiConfig::unregisterClient(&first);
    ApiConfig::unregisterClient(&second);
}

void TestApiConfig::wsUrl_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    // The security of the scheme carries over, https to wss and http to ws, while host and port
    // stay as they are.
    QTest::newRow("https") << "https://api.example.com" << "wss://api.example.com/api/v1/ws";
    QTest::newRow("http with port") << "http://10.0.0.2:8080" << "ws://10.0.0.2:8080/api/v1/ws";
}

void TestApiConfig::wsUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, expected);
    ApiConfig::updateServer(server);
    QCOMPARE(ApiConfig::wsUrl(), expected);
}

void TestApiConfig::mediaUrl_data()
{
    // The optional keeps a missing value apart from an empty string, so both can be fed in.
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QString>("expected");
    const QString s = QStringLiteral("https://api.example.com");
    auto row = [](const char *name, std::optional<QString> value, QString expected) {
        QTest::newRow(name) << std::move(value) << std::move(expected);
    };
    // The first five rows mean "no media" and give an empty result; blanks are trimmed before the
    // words are recognised. QString treats null and empty as equal, so either would pass.
    row("absent", std::nullopt, {});
    row("empty", QString(), {});
    row("blank", QStringLiteral("  \t "), {});
    row("NULL", QStringLiteral("NULL"), {});
    row("Undefined", QStringLiteral(" Undefined "), {});
    // Blanks are trimmed, backslashes become slashes, and exactly one slash joins server and path,
    // whether or not the input had a leading one.
    row("relative, backslashes, blanks", QStringLiteral("  uploads\\2024\\a.png "), s + "/uploads/2024/a.png");
    row("relative with leading backslash", QStringLiteral("\\uploads\\2024\\a.png"), s + "/uploads/2024/a.png");
    row("relative with leading slash", QStringLiteral("/uploads/2024/a.png"), s + "/uploads/2024/a.png");
    row("scheme-relative", QStringLiteral("//cdn.example.net/a.png"), "https://cdn.example.net/a.png");
    row("upper-case scheme is relative", QStringLiteral("HTTP://cdn.example.net/a.png"), s + "/HTTP://cdn.example.net/a.png");
    // A private address is swapped for the current server, port included, while path and query
    // survive. For 192.168 this applies under /uploads, as the next row shows.
    row("192.168 with port, uploads, query", QStringLiteral("http://192.168.1.5:8080/uploads/a.png?w=100&h=50"),
        s + "/uploads/a.png?w=100&h=50");
    row("192.168 outside uploads", QStringLiteral("http://192.168.1.5:8080/static/a.png"),
        "http://192.168.1.5:8080/static/a.png");
    // These four rows sit on both sides of the private range's limits: second numbers 16 and 31
    // are rewritten, 15 and 32 are not.
    row("172.16 uploads", QStringLiteral("http://172.16.0.9/uploads/a.png"), s + "/uploads/a.png");
    row("172.31 uploads", QStringLiteral("http://172.31.0.9/uploads/a.png"), s + "/uploads/a.png");
    row("172.15 stays", QStringLiteral("http://172.15.0.9/uploads/a.png"), "http://172.15.0.9/uploads/a.png");
    row("172.32 stays", QStringLiteral("http://172.32.0.9/uploads/a.png"), "http://172.32.0.9/uploads/a.png");
    // The text prefix "10." decides, so even a host name that is no numeric address is rewritten.
    row("10. whatever follows", QStringLiteral("http://10.internal.lan/uploads/a.png"), s + "/uploads/a.png");
    // Loopback hosts are rewritten outside /uploads too.
    row("loopback name, fragment dropped", QStringLiteral("http://localhost:3000/files/a.png#top"), s + "/files/a.png");
    row("127.0.0.1 any path", QStringLiteral("https://127.0.0.1/x/y?z=1"), s + "/x/y?z=1");
    // The own host matches regardless of case and port, and the result takes the server's origin,
    // so 8443 disappears.
    row("own host in other case and port", QStringLiteral("https://API.Example.com:8443/m/a.png"), s + "/m/a.png");
    row("foreign host stays", QStringLiteral("https://cdn.other.com/uploads/a.png"), "https://cdn.other.com/uploads/a.png");
    row("no host stays", QStringLiteral(" http:// "), "http://");
}

void TestApiConfig::mediaUrl()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QString, expected);
    ApiConfig::updateServer(QStringLiteral("https://api.example.com"));
    QCOMPARE(ApiConfig::getMediaUrl(value), expected);
}

// The same URLs under one server, another, and the first again: each answer must follow the
// server of the moment (own-host matches included), and the text must be what a full URL
// parse gives, for plain URLs and for those only a parse can judge (encodings, address
// forms, user info, bad ports, IDNA).
void TestApiConfig::mediaUrlAcrossServerChanges_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("onFirst"); // server https://api.example.com
    QTest::addColumn<QString>("onSecond"); // server http://10.0.0.2:8080
    auto row = [](const char *value, const char *onFirst, const char *onSecond) {
        QTest::newRow(value) << QString::fromUtf8(value) << QString::fromUtf8(onFirst) << QString::fromUtf8(onSecond);
    };
    row("https://api.example.com/m/a.png?x=1", "https://api.example.com/m/a.png?x=1",
        "https://api.example.com/m/a.png?x=1");
    // Under the first server this is a 10. address outside /uploads and stays; under the second it
    // is the own host, so 9000 becomes 8080 on any path.
    row("http://10.0.0.2:9000/m/a.png", "http://10.0.0.2:9000/m/a.png", "http://10.0.0.2:8080/m/a.png");
    row("https://API.example.com/m/a.png", "https://api.example.com/m/a.png", "https://API.example.com/m/a.png");
    row("https://user:pw@api.example.com/m/a.png", "https://api.example.com/m/a.png",
        "https://user:pw@api.example.com/m/a.png");
    row("http://api.example.com:/m/a.png", "https://api.example.com/m/a.png", "http://api.example.com:/m/a.png");
    // Ports end at 65535, so the URL is invalid and comes back untouched although the host is the
    // server's own.
    row("http://api.example.com:99999/m/a.png", "http://api.example.com:99999/m/a.png",
        "http://api.example.com:99999/m/a.png");
    row("https://api.example.com./m/a.png", "https://api.example.com./m/a.png", "https://api.example.com./m/a.png");
    row("https://cdn.example.net/a/1.jpg?w=128#f", "https://cdn.example.net/a/1.jpg?w=128#f",
        "https://cdn.example.net/a/1.jpg?w=128#f");
    row("http://127.1/x", "https://api.example.com/x", "http://10.0.0.2:8080/x");
    row("http://0x7f.0.0.1/x", "https://api.example.com/x", "http://10.0.0.2:8080/x");
    row("http://192.168.001.5/uploads/a.png", "https://api.example.com/uploads/a.png",
        "http://10.0.0.2:8080/uploads/a.png");
    row("http://172.16.1/uploads/a.png", "https://api.example.com/uploads/a.png", "http://10.0.0.2:8080/uploads/a.png");
    // 256 does not fit an address byte, so this is a plain name, yet its "192.168." prefix still
    // gets it rewritten.
    row("http://192.168.1.256/uploads/a.png", "https://api.example.com/uploads/a.png",
        "http://10.0.0.2:8080/uploads/a.png");
    row("http://10.0.0.2/uploads/a.png", "https://api.example.com/uploads/a.png", "http://10.0.0.2:8080/uploads/a.png");
    row("http://localhost/uploads/a b.png?q=中#x", "https://api.example.com/uploads/a%20b.png?q=%E4%B8%AD",
        "http://10.0.0.2:8080/uploads/a%20b.png?q=%E4%B8%AD");
    // One malformed escape in the path makes every percent sign there literal, so %41 turns into
    // %2541 along with %zz. The query is judged separately, and its valid %7e decodes to "~".
    row("http://localhost/uploads/%41%zz.png?a=%7e", "https://api.example.com/uploads/%2541%25zz.png?a=~",
        "http://10.0.0.2:8080/uploads/%2541%25zz.png?a=~");
    // An empty path becomes "/", and only the first question mark starts the query.
    row("http://localhost?a?b/c", "https://api.example.com/?a?b/c", "http://10.0.0.2:8080/?a?b/c");
    row("http://xn--fiqs8s.cn/a.png", "http://xn--fiqs8s.cn/a.png", "http://xn--fiqs8s.cn/a.png");
    row("http://ab--cd.example.com/a.png", "http://ab--cd.example.com/a.png", "http://ab--cd.example.com/a.png");
    row("http://-a.example.com/uploads/a.png", "http://-a.example.com/uploads/a.png",
        "http://-a.example.com/uploads/a.png");
}

void TestApiConfig::mediaUrlAcrossServerChanges()
{
    QFETCH(QString, value);
    QFETCH(QString, onFirst);
    QFETCH(QString, onSecond);
    const QString first = QStringLiteral("https://api.example.com");
    const QString second = QStringLiteral("http://10.0.0.2:8080");
    ApiConfig::updateServer(first);
    QCOMPARE(ApiConfig::getMediaUrl(value), onFirst);
    ApiConfig::updateServer(second);
    QCOMPARE(ApiConfig::getMediaUrl(value), onSecond);
    // Going back to the first server exposes an answer kept from the second one.
    ApiConfig::updateServer(first);
    QCOMPARE(ApiConfig::getMediaUrl(value), onFirst);
}

void TestApiConfig::mediaUrlOnTheStartingServer()
{
    // The server's host is known from the first use, and a reset forgets the former one.
    qputenv("LANMERE_SERVER_URL", "https://media.example.org");
    ApiConfig::resetForTesting();
    QCOMPARE(ApiConfig::getMediaUrl(QStringLiteral("http://MEDIA.example.org:8443/a.png")),
             QStringLiteral("https://media.example.org/a.png"));
    ApiConfig::updateServer(QStringLiteral("https://other.example.org"));
    qputenv("LANMERE_SERVER_URL", "https://third.example.org");
    ApiConfig::resetForTesting();
    QCOMPARE(ApiConfig::getMediaUrl(QStringLiteral("http://third.example.org:1/a.png")),
             QStringLiteral("https://third.example.org/a.png"));
    // This host was the server's own until the reset; now it is foreign, so even its http scheme
    // stays.
    QCOMPARE(ApiConfig::getMediaUrl(QStringLiteral("http://other.example.org/a.png")),
             QStringLiteral("http://other.example.org/a.png"));
    qunsetenv("LANMERE_SERVER_URL");
}

void TestApiConfig::failoverAsksTheInstalledHandler()
{
    QCOMPARE(QCoro::waitFor(ApiConfig::failoverFromCurrentNode(heapText("https://a"))), std::nullopt);

    QStringList asked;
    // The handler refers to the local list, so it may run only while this function is active. The
    // failed address is taken by value and so lives in the coroutine's own frame.
    ApiConfig::setFailoverHandler([&asked](QString failed) -> QCoro::Task<std::optional<QString>> {
        asked.append(failed);
        co_return failed == QLatin1String("https://bad") ? std::nullopt : std::optional<QString>(QStringLiteral("https://next"));
    });
    ApiConfig::updateServer(QStringLiteral("https://current"));
    QCOMPARE(QCoro::waitFor(ApiConfig::failoverFromCurrentNode(heapText("  "))), QStringLiteral("https://next"));
    QCOMPARE(QCoro::waitFor(ApiConfig::failoverFromCurrentNode(heapText(" https://bad "))), std::nullopt);
    QCOMPARE(asked, (QStringList{"https://current", "https://bad"}));
}

// Supplies a core application without a display, which is enough for the event loop that waitFor
// spins.
QTEST_GUILESS_MAIN(TestApiConfig)
#include "tst_api_config.moc"
