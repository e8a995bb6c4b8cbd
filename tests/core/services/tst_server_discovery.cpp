/*
 * Drives the search for a working API server with fake HTTP hosts and virtual time, next to table
 * tests of the plain node-list functions. The discovery fetches an encrypted list, decrypts it,
 * pings the nodes with the failed one kept for last, then hands the winner to ApiConfig and stores
 * it in the preferences, where a later start finds it as a cache. ApiConfig is shared by the whole
 * process, so the fixture resets it at both ends. Replies arrive through the real event loop while
 * time limits follow the manual clock, so a test of a time limit lets the request arrive before it
 * moves the clock.
 */
#include <QtTest>

#include <QCoroTask>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "core/platform/preferences.h"
#include "core/services/api/api_config.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/server_discovery.h"
#include "core/services/server_node_list.h"
#include "core/utils/json/json_write.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
using Node = std::optional<QString>;

namespace {

// AES-256-CBC takes a key of 32 bytes and an IV of 16 bytes, and these two strings have exactly
// those lengths. Keep them when changing the values, and make the operator's file below anew,
// since it depends on both.
const QByteArray kKey = "Pl4nkRover#Mosaic7Tundra$Beet906";
const QByteArray kIv = "Fennel&Quartz719";
const QString kPing = QStringLiteral("/api/v1/ping");
const QString kListPath = QStringLiteral("/orrin/nodes.enc");

// Made with `openssl enc -aes-256-cbc -base64` and the key and IV above, hex-encoded.
const QByteArray kOperatorFile =
    "caTWTzQARzIBDBjQc+ceTpAS4DwIEk/aNr8MUliae4lC5fa69D/IVyJZKpJUC2A/rpVIm/LRrNUNx5pazBBtzmSSoLitQGHShuu086EC/fY=";

// Builds a list file in the operator's format: AES-256-CBC, then base64 on a single line. If the
// encryption fails the result is an empty file, which decrypt() reports as no nodes. Another key
// can be passed to get a file that kKey does not open.
QByteArray encrypted(const QByteArray &plain, const QByteArray &key = kKey)
{
    return crypto::aes256CbcEncrypt(key, kIv, plain).value_or(QByteArray()).toBase64();
}

// Wraps the nodes as {"nodes":[...]} before encrypting. The strings go in as given, without
// trimming or merging, so a test can serve a node with a trailing slash and see how the discovery
// copes.
QByteArray listFile(const QStringList &nodes)
{
    boost::json::array array;
    for (const QString &node : nodes)
        array.emplace_back(node.toStdString());
    return encrypted(json::writeBytes(boost::json::object{{"nodes", std::move(array)}}));
}

// Virtual time, preferences, a host serving the node list, three nodes and the default
// server, each answering its ping.
struct DiscoveryFixture
{
    DiscoveryFixture()
    {
        // A server URL left by an earlier test would otherwise still be in force here, and checks
        // on ApiConfig::serverUrl() would depend on the order of the tests.
        ApiConfig::resetForTesting();
        for (FakeBackend *node : {&a, &b, &c, &fallback})
            node->setRoute("GET", kPing, FakeReply::envelope(0, "pong"));
        // The list URL is set but its route is not: until serve() is called the list host has no
        // answer for this path, which missingListFallsBackAtOnce() relies on.
        settings.nodeListUrls = {list.baseUrl() + kListPath};
        settings.defaultServer = fallback.baseUrl();
        settings.nodeListKey = kKey;
        settings.nodeListIv = kIv;
    }
    ~DiscoveryFixture() { ApiConfig::resetForTesting(); }

    void serve(const QStringList &nodes)
    {
        list.setRoute("GET", kListPath, FakeReply::raw(listFile(nodes), "application/octet-stream"));
    }
    void cache(const QString &node, std::chrono::milliseconds age)
    {
        // Writes the two preference keys the discovery itself uses, so both must stay in step with
        // it. The time is a moment in milliseconds, not an age: an age of 1h is stored as now
        // minus 3,600,000, and a negative age gives a time in the future.
        platform.preferences.setString(QStringLiteral("svc_disc_node"), node);
        platform.preferences.setInt(QStringLiteral("svc_disc_time"), clock.nowMs() - age.count());
    }
    std::chrono::milliseconds elapsed() const
    {
        // Counts virtual time only. It stays at 0 ms however long the real network takes, so a
        // test can tell "no time limit was waited for" from "the limit ran out".
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start);
    }
    int pings() const
    {
        // Includes the default server, so a sum of 0 means that no candidate at all has been
        // contacted.
        return a.requestCount(kPing) + b.requestCount(kPing) + c.requestCount(kPing) + fallback.requestCount(kPing);
    }

    // Must stay ahead of start, which reads it: members are initialised in the order of their
    // declaration.
    ManualScheduler clock;
    Scheduler::TimePoint start = clock.now();
    FakePlatform platform;
    FakeBackend list;
    FakeBackend a;
    FakeBackend b;
    FakeBackend c;
    FakeBackend fallback;
    ServerDiscoverySettings settings;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data is called first to
// fill the rows for the test of the same name. The two are matched by name alone, so rename them
// together.
class TestServerDiscovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalizeNode_data();
    void normalizeNode();
    void normalizeNodesMergesDuplicatesAndDropsOthers();
    void decrypt_data();
    void decrypt();
    void acceptableNodes_data();
    void acceptableNodes();
    void freshCacheIsAppliedWithoutRequestThenRefreshed();
    void cacheAge_data();
    void cacheAge();
    void missingListFallsBackAtOnce();
    void hangingListFallsBackAfter5Seconds();
    void failedNodeIsProbedLast_data();
    void failedNodeIsProbedLast();
    void probeNeeds200_data();
    void probeNeeds200();
    void firstAnswerOfAGroupWins();
    void noReachableNodeChangesNothing();
    void plainHttpNodesAreNotUsed();
    void answersFailoverRequestsOfApiConfig();
};

// The key tells whether two spellings mean the same server, so it keeps only scheme, host and a
// port that is not the scheme's default. Port 443 goes from an https address, but port 80 stays
// there, because it is the default of http only. Text without a host is merely trimmed, put in
// lower case and freed of its last slash.
void TestServerDiscovery::normalizeNode_data()
{
    QTest::addColumn<Node>("text");
    QTest::addColumn<Node>("key");
    QTest::newRow("absent") << Node() << Node();
    QTest::newRow("blank") << Node("  \t") << Node();
    QTest::newRow("case and slash") << Node("  HTTPS://Example.COM/  ") << Node("https://example.com");
    QTest::newRow("path, query and fragment") << Node("https://a.com/base/x?q=1#f") << Node("https://a.com");
    QTest::newRow("default https port") << Node("https://a.com:443") << Node("https://a.com");
    QTest::newRow("default http port") << Node("http://a.com:80/") << Node("http://a.com");
    QTest::newRow("other port") << Node("http://a.com:8080/api") << Node("http://a.com:8080");
    QTest::newRow("port of the other scheme") << Node("https://a.com:80") << Node("https://a.com:80");
    QTest::newRow("no host") << Node("Not A URL/") << Node("not a url/");
}

void TestServerDiscovery::normalizeNode()
{
    QFETCH(Node, text);
    QFETCH(Node, key);
    QCOMPARE(server_nodes::normalizeNode(text), key);
}

void TestServerDiscovery::normalizeNodesMergesDuplicatesAndDropsOthers()
{
    const QStringList nodes{
        "https://A.com/",        "https://a.com",     " http://b.com:8080/api/ ", "HTTPS://a2.com",
        "HTTP://c.com",          "",                  "ftp://d.com",             "http://B.com:8080/other",
        "https://a.com:443/x",   "https://e.com//",
    };
    QCOMPARE(server_nodes::normalizeNodes(nodes),
             (QStringList{"https://A.com", "http://b.com:8080/api", "https://e.com/"}));
}

void TestServerDiscovery::decrypt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::optional<QStringList>>("nodes");
    using Nodes = std::optional<QStringList>;

    // The second node keeps its trailing slash: decrypt() filters the entries but leaves tidying
    // and merging to normalizeNodes().
    const Nodes operatorNodes = QStringList{"https://a.example.net", "https://b.example.net:8443/"};
    QTest::newRow("operator's file") << kOperatorFile << operatorNodes;
    QTest::newRow("white space around") << "\n  " + kOperatorFile + " \r\n" << operatorNodes;
    QTest::newRow("entries filtered")
        << encrypted(R"({"nodes":["https://x.net",5,null,"HTTP://y.net","ftp://z.net",{"u":"http"},"http://w.net"]})")
        << Nodes(QStringList{"https://x.net", "http://w.net"});
    // No value and an empty list are different results. The failing rows expect no value, even
    // where the JSON is well formed but no entry is left, as in the last two rows, so a caller
    // never receives an empty list from them.
    QTest::newRow("wrong key") << encrypted(R"({"nodes":["https://x.net"]})", "Pl4nkRover#Mosaic7Tundra$Beet907") << Nodes();
    QTest::newRow("corrupt base64") << QByteArray("caTW!!TzQARzIBDBjQc+ce") << Nodes();
    // 40 base64 characters decode to 30 bytes, which is no multiple of the 16-byte AES block, so
    // the decryption has to fail.
    QTest::newRow("truncated") << kOperatorFile.left(40) << Nodes();
    // White space is forgiven only around the text. A file whose base64 is wrapped over several
    // lines is refused, so the operator must write it as one line.
    QTest::newRow("inner white space") << kOperatorFile.left(20) + "\n" + kOperatorFile.mid(20) << Nodes();
    QTest::newRow("empty") << QByteArray() << Nodes();
    QTest::newRow("not JSON") << encrypted("nodes: https://x.net") << Nodes();
    QTest::newRow("not an object") << encrypted(R"(["https://x.net"])") << Nodes();
    QTest::newRow("nodes not a list") << encrypted(R"({"nodes":"https://x.net"})") << Nodes();
    QTest::newRow("no nodes") << encrypted(R"({"other":[]})") << Nodes();
    QTest::newRow("empty list") << encrypted(R"({"nodes":[]})") << Nodes();
    QTest::newRow("nothing usable") << encrypted(R"({"nodes":["HTTPS://x.net"]})") << Nodes();
}

void TestServerDiscovery::decrypt()
{
    QFETCH(QByteArray, file);
    QFETCH(std::optional<QStringList>, nodes);
    QCOMPARE(server_nodes::decrypt(file, kKey, kIv), nodes);
}

void TestServerDiscovery::acceptableNodes_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("defaultServer");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("https") << "https://n1.example.net:8443/api" << "https://api.example.net" << true;
    QTest::newRow("plain http") << "http://n1.example.net" << "https://api.example.net" << false;
    QTest::newRow("plain http, upper case") << "HTTP://n1.example.net" << "https://api.example.net" << false;
    QTest::newRow("loopback") << "http://127.0.0.1:8080" << "https://api.example.net" << true;
    QTest::newRow("localhost") << "http://localhost:8080" << "https://api.example.net" << true;
    QTest::newRow("IPv6 loopback") << "http://[::1]:8080" << "https://api.example.net" << true;
    QTest::newRow("local development") << "http://192.168.1.5:8080" << "http://192.168.1.5:8080" << true;
    QTest::newRow("other scheme") << "httpx://n1.example.net" << "http://dev.local" << false;
}

void TestServerDiscovery::acceptableNodes()
{
    QFETCH(QString, node);
    QFETCH(QString, defaultServer);
    QFETCH(bool, acceptable);
    QCOMPARE(server_nodes::isAcceptableNode(node, defaultServer), acceptable);
}

void TestServerDiscovery::freshCacheIsAppliedWithoutRequestThenRefreshed()
{
    DiscoveryFixture f;
    f.cache(f.a.baseUrl(), 5h);
    f.serve({f.b.baseUrl()});
    ServerDiscovery discovery(f.settings, f.platform.preferences);

    const auto result = started(discovery.initialize());
    // The outer optional tells whether the task has ended, the inner one whether it found a node.
    // Checking it here without running the event loop proves that a fresh cache is applied before
    // initialize() first has to wait.
    QVERIFY(result->has_value());
    QCOMPARE(**result, Node(f.a.baseUrl()));
    QCOMPARE(ApiConfig::serverUrl(), f.a.baseUrl());
    QCOMPARE(discovery.currentNode(), Node(f.a.baseUrl()));
    QVERIFY(f.list.expectNoRequest(kListPath));
    QCOMPARE(f.pings(), 0);

    // 5 s later a full discovery replaces it.
    f.clock.advance(4999ms);
    // One millisecond short of the 5 s the refresh must not have begun; the next millisecond sets
    // it off. The new node then needs real network replies, hence the polling.
    QCOMPARE(f.list.requestCount(kListPath), 0);
    f.clock.advance(1ms);
    QTRY_COMPARE(ApiConfig::serverUrl(), f.b.baseUrl());
    QCOMPARE(f.platform.preferences.getString(QStringLiteral("svc_disc_node")), Node(f.b.baseUrl()));
    // The virtual clock has not moved since the refresh began, so the stored time must equal the
    // present one exactly.
    QCOMPARE(f.platform.preferences.getInt(QStringLiteral("svc_disc_time")), std::optional<qint64>(f.clock.nowMs()));
}

void TestServerDiscovery::cacheAge_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("used");
    // The limit is exclusive: 21,599,999 ms is still fresh, 21,600,000 ms is not. A time in the
    // future counts as fresh, so a clock that was set back does not void the cache.
    QTest::newRow("just under six hours") << qint64(6 * 3600 * 1000 - 1) << true;
    QTest::newRow("six hours") << qint64(6 * 3600 * 1000) << false;
    QTest::newRow("a day") << qint64(24 * 3600 * 1000) << false;
    QTest::newRow("in the future") << qint64(-3600 * 1000) << true;
    // Half of the range keeps the subtraction in cache() from overflowing: the present time minus
    // the full minimum would not fit in 64 bits.
    QTest::newRow("far future") << std::numeric_limits<qint64>::min() / 2 << true;
    QTest::newRow("far past") << std::numeric_limits<qint64>::max() / 2 << false;
}

void TestServerDiscovery::cacheAge()
{
    QFETCH(qint64, ageMs);
    QFETCH(bool, used);
    DiscoveryFixture f;
    f.cache(f.a.baseUrl(), std::chrono::milliseconds(ageMs));
    f.serve({f.b.baseUrl()});
    ServerDiscovery discovery(f.settings, f.platform.preferences);

    const auto result = started(discovery.initialize());
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node(used ? f.a.baseUrl() : f.b.baseUrl()));
    // The clock stands still in this test, so the refresh that follows a cache hit after 5 s
    // cannot add a list request here.
    QCOMPARE(f.list.requestCount(kListPath), used ? 0 : 1);
}

void TestServerDiscovery::missingListFallsBackAtOnce()
{
    DiscoveryFixture f; // the list host answers 404
    ServerDiscovery discovery(f.settings, f.platform.preferences);
    const auto result = started(discovery.initialize());
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node(f.fallback.baseUrl()));
    // A refused list must lead to the default server without waiting out the 5 s limit that
    // applies to a silent host.
    QCOMPARE(f.elapsed(), 0ms);
    QCOMPARE(f.list.requestCount(kListPath), 1);
    QCOMPARE(ApiConfig::serverUrl(), f.fallback.baseUrl());
    QCOMPARE(f.platform.preferences.getString(QStringLiteral("svc_disc_node")), Node(f.fallback.baseUrl()));
}

void TestServerDiscovery::hangingListFallsBackAfter5Seconds()
{
    DiscoveryFixture f;
    f.list.setRoute("GET", kListPath, FakeReply::hung());
    ServerDiscovery discovery(f.settings, f.platform.preferences);
    const auto result = started(discovery.initialize());
    // The request has to be on its way before the clock moves, or the step of 4999 ms would not
    // measure the wait for its answer.
    QVERIFY(f.list.waitForRequests(kListPath));
    f.clock.advance(4999ms);
    QVERIFY(f.list.waitIdle());
    QCOMPARE(f.pings(), 0);
    f.clock.advance(1ms);
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node(f.fallback.baseUrl()));
}

void TestServerDiscovery::failedNodeIsProbedLast_data()
{
    QTest::addColumn<int>("aStatus");
    QTest::addColumn<int>("cStatus");
    QTest::addColumn<bool>("onlyTheFailedNode");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<int>("failedNodePings");
    // Node b is the failed one throughout. In the first row a answers, so b gets no ping; in the
    // second a gives 500 and c gives 204, which both count as no answer, so b is tried after all
    // and wins.
    QTest::newRow("another answers") << 200 << 500 << false << "a" << 0;
    QTest::newRow("none of the others answers") << 500 << 204 << false << "b" << 1;
    QTest::newRow("the failed node alone") << 200 << 200 << true << "b" << 1;
}

void TestServerDiscovery::failedNodeIsProbedLast()
{
    QFETCH(int, aStatus);
    QFETCH(int, cStatus);
    QFETCH(bool, onlyTheFailedNode);
    QFETCH(QString, winner);
    QFETCH(int, failedNodePings);

    DiscoveryFixture f;
    f.a.setRoute("GET", kPing, FakeReply::envelope(0, "pong", aStatus));
    f.c.setRoute("GET", kPing, FakeReply::envelope(0, "pong", cStatus));
    if (onlyTheFailedNode)
        f.serve({f.b.baseUrl()});
    else
        f.serve({f.a.baseUrl(), f.b.baseUrl() + "/", f.c.baseUrl()});
    f.cache(f.a.baseUrl(), 1h);
    ServerDiscovery discovery(f.settings, f.platform.preferences);

    const auto result = started(discovery.forceRefresh(f.b.baseUrl()));
    QTRY_VERIFY(result->has_value());
    const QString expected = winner == "a" ? f.a.baseUrl() : f.b.baseUrl();
    QCOMPARE(**result, Node(expected));
    QCOMPARE(ApiConfig::serverUrl(), expected);
    QCOMPARE(f.b.requestCount(kPing), failedNodePings);
    QCOMPARE(f.list.requestCount(kListPath), 1); // the cache was dropped first
}

void TestServerDiscovery::probeNeeds200_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("answers");
    QTest::newRow("200") << FakeReply::envelope(0, "pong") << true;
    QTest::newRow("204") << FakeReply::raw({}, {}, 204) << false;
    QTest::newRow("301") << FakeReply::raw({}, {}, 301) << false;
    // The target /moved does answer with 200, so this row would pass the probe if redirects were
    // followed.
    QTest::newRow("301 to the same server") << FakeReply::raw({}, {}, 301).withHeader("Location", "/moved") << false;
    QTest::newRow("301 to another host") << FakeReply::raw({}, {}, 301).withHeader("Location", "https://example.invalid/") << false;
    QTest::newRow("404") << FakeReply::envelope(404, "not found", 404) << false;
    QTest::newRow("500") << FakeReply::envelope(500, "down", 500) << false;
    QTest::newRow("dropped") << FakeReply::dropped() << false;
}

void TestServerDiscovery::probeNeeds200()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, answers);
    DiscoveryFixture f;
    f.a.setRoute("GET", kPing, reply);
    f.a.setRoute("GET", QStringLiteral("/moved"), FakeReply::envelope(0, "pong"));
    f.serve({f.a.baseUrl()});
    ServerDiscovery discovery(f.settings, f.platform.preferences);
    const auto result = started(discovery.initialize());
    QTRY_VERIFY(result->has_value());
    // The default server would answer its ping, yet the result is no node: it stands in for a list
    // that cannot be had, not for listed nodes that fail.
    QCOMPARE(**result, answers ? Node(f.a.baseUrl()) : Node());
}

void TestServerDiscovery::firstAnswerOfAGroupWins()
{
    DiscoveryFixture f;
    f.a.setRoute("GET", kPing, FakeReply::envelope(0, "pong").after(2s));
    f.b.setRoute("GET", kPing, FakeReply::hung());
    f.serve({f.b.baseUrl(), f.a.baseUrl()});
    ServerDiscovery discovery(f.settings, f.platform.preferences);
    const auto result = started(discovery.initialize());
    // Both requests must have arrived before any time passes. This shows that the two probes run
    // side by side, although the silent b is listed first.
    QVERIFY(f.a.waitForRequests(kPing) && f.b.waitForRequests(kPing));
    f.clock.advance(1999ms);
    QVERIFY(f.a.waitIdle());
    QVERIFY(!result->has_value());
    f.clock.advance(1ms);
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node(f.a.baseUrl()));
    // Exactly a's delay of 2 s: the winner is taken at once, without waiting for b's limit.
    QCOMPARE(f.elapsed(), 2000ms);
    f.clock.advance(10s); // the other probe gives up
}

void TestServerDiscovery::noReachableNodeChangesNothing()
{
    DiscoveryFixture f;
    f.a.setRoute("GET", kPing, FakeReply::envelope(0, "down", 503));
    f.b.setRoute("GET", kPing, FakeReply::hung());
    f.serve({f.a.baseUrl(), f.b.baseUrl()});
    f.cache(f.a.baseUrl(), 1h);
    const QString before = ApiConfig::serverUrl();
    ServerDiscovery discovery(f.settings, f.platform.preferences);

    // a is named as failed, so b is probed first and has to run into its limit before a gets its
    // turn and answers 503.
    const auto result = started(discovery.forceRefresh(f.a.baseUrl()));
    QVERIFY(f.b.waitForRequests(kPing));
    f.clock.advance(10s); // b: no answer within the probe's limit
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node());
    QCOMPARE(ApiConfig::serverUrl(), before);
    QCOMPARE(discovery.currentNode(), Node());
    // forceRefresh() drops the cached node before it searches, and a search without a winner
    // stores nothing, so both keys are gone although the server in use stays.
    QVERIFY(!f.platform.preferences.contains(QStringLiteral("svc_disc_node")));
    QVERIFY(!f.platform.preferences.contains(QStringLiteral("svc_disc_time")));
}

void TestServerDiscovery::plainHttpNodesAreNotUsed()
{
    DiscoveryFixture f;
    // With an https default server, plain http is left to loopback hosts, so the example node has
    // to be refused in both places.
    f.settings.defaultServer = QStringLiteral("https://api.example.invalid");
    // A plain-http node on another host is skipped, and so is one left in the cache.
    f.serve({QStringLiteral("http://n1.example.invalid"), f.a.baseUrl()});
    f.cache(QStringLiteral("http://n1.example.invalid"), 1h);
    ServerDiscovery discovery(f.settings, f.platform.preferences);
    const auto result = started(discovery.initialize());
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node(f.a.baseUrl()));
    // The cached node is only 1h old and would have been used without a request; the single
    // request shows that it was refused.
    QCOMPARE(f.list.requestCount(kListPath), 1);
}

void TestServerDiscovery::answersFailoverRequestsOfApiConfig()
{
    DiscoveryFixture f;
    f.serve({f.a.baseUrl(), f.b.baseUrl()});
    {
        // Constructing the object is enough to make it answer ApiConfig's failover calls, and its
        // end takes the link away again, which the second half checks.
        ServerDiscovery discovery(f.settings, f.platform.preferences);
        ApiConfig::updateServer(f.a.baseUrl());
        // No failed node is named, so the server now in force counts as the failed one. That is a,
        // which is listed first and still yields to b.
        const auto result = started(ApiConfig::failoverFromCurrentNode(QString()));
        QTRY_VERIFY(result->has_value());
        QCOMPARE(**result, Node(f.b.baseUrl()));
        QCOMPARE(f.a.requestCount(kPing), 0); // the failed node came last and was not needed
        QCOMPARE(ApiConfig::serverUrl(), f.b.baseUrl());
    }
    // Once gone, it answers with no node and applies nothing.
    const auto result = started(ApiConfig::failoverFromCurrentNode(f.b.baseUrl()));
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, Node());
    QCOMPARE(ApiConfig::serverUrl(), f.b.baseUrl());
}

// Supplies an event loop without a GUI. The moc output is included below because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestServerDiscovery)
#include "tst_server_discovery.moc"
