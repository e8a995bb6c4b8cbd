#include <QtTest>

#include "core/services/api/one_shot.h"
#include "websocket_test_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
using State = WSConnectionState;
using Kind = Connectivity::Kind;
using Lifecycle = AppLifecycle::State;

namespace {

// Gaps between consecutive entries.
QList<qint64> gaps(const QList<std::chrono::milliseconds> &times)
{
    QList<qint64> result;
    for (qsizetype i = 1; i < times.size(); ++i)
        result.append((times[i] - times[i - 1]).count());
    return result;
}

FakeReply refusal()
{
    return FakeReply::jsonText(R"({"code":503})", 503);
}

} // namespace

class TestWebSocketRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backoffDelays_data();
    void backoffDelays();
    void backoffStaysWithinJitterBounds();
    void givesUpAfter30AttemptsThenTheMonitorForcesOne();
    void nodeRefreshIsLimitedTo20Seconds();
    void networkChangeWhileDownReconnectsAfter600ms();
    void forcedReconnectsAreThrottled();
    void networkChangeProbesAfter400ms();
    void networkLossAndReturn();
    void refreshedTokenReconnectsWithoutNodeRefresh();
    void lifecycle();
    void comesBackFromDropsRestartsAndRefusalsWithoutLosingQueuedFrames();
};

void TestWebSocketRecovery::backoffDelays_data()
{
    QTest::addColumn<int>("jitter");
    QTest::addColumn<QList<qint64>>("delaysMs");
    QTest::newRow("no jitter") << 0 << QList<qint64>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000};
    QTest::newRow("most jitter") << 4 << QList<qint64>{6000, 8000, 12000, 20000, 36000, 64000, 64000, 64000};
    QTest::newRow("jitter out of range is clamped") << 9 << QList<qint64>{6000, 8000, 12000, 20000, 36000, 64000, 64000, 64000};
    QTest::newRow("negative jitter is clamped") << -3 << QList<qint64>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000};
}

void TestWebSocketRecovery::backoffDelays()
{
    QFETCH(int, jitter);
    QFETCH(QList<qint64>, delaysMs);
    const WsReconnectPolicy policy([jitter](int maxSeconds) {
        Q_ASSERT(maxSeconds == 4);
        return jitter;
    });
    QList<qint64> delays;
    for (int attempt = 0; attempt < delaysMs.size(); ++attempt)
        delays.append(policy.backoffDelay(attempt).count());
    QCOMPARE(delays, delaysMs);
    QCOMPARE(WsReconnectPolicy::baseDelay(1000).count(), 60000);
}

void TestWebSocketRecovery::backoffStaysWithinJitterBounds()
{
    const WsReconnectPolicy policy(WsReconnectPolicy::seeded(20260301));
    QSet<qint64> jitterSeen;
    for (int round = 0; round < 200; ++round) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const qint64 base = WsReconnectPolicy::baseDelay(attempt).count();
            const qint64 delay = policy.backoffDelay(attempt).count();
            QVERIFY2(delay >= base && delay <= base + 4000, qPrintable(QString::number(delay)));
            QCOMPARE(delay % 1000, 0);
            jitterSeen.insert(delay - base);
        }
    }
    QCOMPARE(jitterSeen, (QSet<qint64>{0, 1000, 2000, 3000, 4000}));
}

void TestWebSocketRecovery::givesUpAfter30AttemptsThenTheMonitorForcesOne()
{
    SocketFixture f(1);
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), refusal());
    f.service->connect(heapText("t1"));

    // The first attempt and 30 back-off attempts, each after its delay and a node refresh.
    QVERIFY(f.backend.waitForRequests(QLatin1String(FakeBackend::webSocketPath), 1));
    for (int attempt = 0; attempt < 30; ++attempt) {
        QTRY_COMPARE(*f.jitterDraws, attempt + 1);
        QCOMPARE(f.service->state(), State::Reconnecting);
        f.clock.advance(WsReconnectPolicy::baseDelay(attempt) + 1s);
        QVERIFY(f.backend.waitForRequests(QLatin1String(FakeBackend::webSocketPath), attempt + 2));
    }
    QCOMPARE(*f.failovers, 30);
    QList<qint64> expected{3000, 5000, 9000, 17000, 33000};
    while (expected.size() < 30)
        expected.append(61000);
    QCOMPARE(gaps(f.upgradeTimes), expected);

    // Given up: down until the monitor forces one reconnect 45 s later, with a fresh node.
    QTRY_COMPARE(f.service->state(), State::Disconnected);
    QCOMPARE(*f.jitterDraws, 30);
    f.clock.advance(44999ms);
    QCOMPARE(f.upgradeTimes.size(), 31);
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForRequests(QLatin1String(FakeBackend::webSocketPath), 32));
    QCOMPARE(f.upgradeTimes.last() - f.upgradeTimes[30], 45000ms);
    QCOMPARE(*f.failovers, 31);

    // That one fails too: the back-off starts again from 2 s; then the server is back.
    QTRY_COMPARE(*f.jitterDraws, 31);
    QCOMPARE(f.service->state(), State::Reconnecting);
    f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));
    f.clock.advance(3s);
    QVERIFY(f.backend.waitForWebSockets(1));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(f.upgradeTimes.last() - f.upgradeTimes[31], 3000ms);
}

void TestWebSocketRecovery::nodeRefreshIsLimitedTo20Seconds()
{
    SocketFixture f;
    const auto gate = OneShot<bool>::create();
    int refreshes = 0;
    ApiConfig::setFailoverHandler([gate, &refreshes](QString) -> QCoro::Task<std::optional<QString>> {
        ++refreshes;
        co_await *gate; // discovery that never ends
        co_return std::nullopt;
    });
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), refusal());
    f.service->connect(heapText("t1"));
    QTRY_COMPARE(*f.jitterDraws, 1);
    f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));

    f.clock.advance(2s);
    QCOMPARE(refreshes, 1);
    f.clock.advance(19999ms);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.upgradeTimes.size(), 1);
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForWebSockets(1));
    QCOMPARE(f.upgradeTimes.last(), 22000ms);
    QTRY_COMPARE(f.service->state(), State::Connected);
    gate->complete(true);
}

void TestWebSocketRecovery::networkChangeWhileDownReconnectsAfter600ms()
{
    SocketFixture f(4);
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), refusal());
    f.service->connect(heapText("t1"));
    QTRY_COMPARE(*f.jitterDraws, 1); // the back-off waits 6 s
    f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));

    f.platform.connectivity.setKind(Kind::Ethernet);
    f.clock.advance(599ms);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.upgradeTimes.size(), 1);
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForWebSockets(1));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(f.upgradeTimes.last(), 600ms);
    QCOMPARE(*f.failovers, 0); // straight to a connect, no forced reconnect
    f.clock.advance(10s);
    QCOMPARE(f.backend.webSockets().size(), 1); // the back-off timer was dropped
}

void TestWebSocketRecovery::forcedReconnectsAreThrottled()
{
    // A change of network while connected probes the server; an unreachable server asks for
    // a forced reconnect, which the 6 s guard after an open and the 12 s window hold back.
    SocketFixture f;
    QVERIFY(f.connectOpen());
    f.backend.setHangAll(true); // the probe gets no answer; the socket itself is fine

    const auto networkChangeAndFailedProbe = [&](Kind kind) {
        const int probes = f.backend.requestCount(QStringLiteral("/"));
        f.platform.connectivity.setKind(kind);
        f.clock.advance(400ms);
        if (!f.backend.waitForRequests(QStringLiteral("/"), probes + 1))
            return false;
        f.clock.advance(4s); // no answer within the probe's limit
        return true;
    };

    // 5.4 s after the open: within the guard.
    f.clock.advance(1s);
    QVERIFY(networkChangeAndFailedProbe(Kind::Ethernet));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.webSockets().size(), 1);
    QCOMPARE(f.service->state(), State::Connected);

    // 14.4 s after the open: a forced reconnect, with a node refresh.
    f.clock.advance(4600ms);
    QVERIFY(networkChangeAndFailedProbe(Kind::Wifi));
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(*f.failovers, 1);
    QCOMPARE(f.upgradeTimes.last(), 14400ms);

    // 11 s after that one (connected 11 s, past the guard): within the 12 s window.
    f.clock.advance(6600ms);
    QVERIFY(networkChangeAndFailedProbe(Kind::Ethernet));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.webSockets().size(), 2);

    // 17 s after it: allowed again.
    f.clock.advance(1600ms);
    QVERIFY(networkChangeAndFailedProbe(Kind::Wifi));
    QVERIFY(f.backend.waitForWebSockets(3));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(*f.failovers, 2);
    QCOMPARE(f.upgradeTimes.last(), 31400ms);
    f.backend.setHangAll(false);
    f.backend.releaseHung();
}

void TestWebSocketRecovery::networkChangeProbesAfter400ms()
{
    SocketFixture f;
    QVERIFY(f.connectOpen());
    f.clock.advance(1s);

    // A reachable server (any answer counts) costs one resume ping.
    f.platform.connectivity.setKind(Kind::Ethernet);
    f.clock.advance(399ms);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(QStringLiteral("/")), 0);
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForRequests(QStringLiteral("/")));
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 1);
    f.clock.advance(3s);
    f.backend.sendText(0, QStringLiteral(R"({"type":"pong"})"));
    QTRY_COMPARE(f.service->latencyMs(), 3000);

    // Unanswered resume ping: the probe finds the server, a second ping goes 2 s later; when
    // that one times out too, a forced reconnect follows.
    f.platform.connectivity.setKind(Kind::Wifi);
    f.clock.advance(400ms);
    QVERIFY(f.backend.waitForRequests(QStringLiteral("/"), 2));
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 2);
    f.clock.advance(8s);
    QVERIFY(f.backend.waitForRequests(QStringLiteral("/"), 3));
    QVERIFY(f.backend.waitIdle());
    f.clock.advance(1999ms);
    QCOMPARE(f.received(0, QStringLiteral("ping")).size(), 2);
    f.clock.advance(1ms);
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 3);
    QCOMPARE(f.backend.webSockets().size(), 1);
    f.clock.advance(8s);
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(*f.failovers, 1);
    QCOMPARE(f.backend.requestCount(QStringLiteral("/")), 3);
}

void TestWebSocketRecovery::networkLossAndReturn()
{
    SocketFixture f;
    // Never connected in this sign-in: losing the network changes nothing.
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), refusal());
    f.service->connect(heapText("t1"));
    QTRY_COMPARE(*f.jitterDraws, 1);
    f.platform.connectivity.setKind(Kind::None);
    QCOMPARE(f.service->state(), State::Reconnecting);
    QCOMPARE(*f.jitterDraws, 1);
    f.platform.connectivity.setKind(Kind::Wifi); // back: a forced reconnect (not connected: no guard)
    QVERIFY(f.backend.waitForRequests(QLatin1String(FakeBackend::webSocketPath), 2));
    QCOMPARE(*f.failovers, 1);
    f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));
    QTRY_COMPARE(*f.jitterDraws, 2);
    f.clock.advance(2s);
    QVERIFY(f.backend.waitForWebSockets(1));
    QTRY_COMPARE(f.service->state(), State::Connected);

    // After an open, losing it drops the socket at once and starts the back-off.
    f.clock.advance(30s);
    f.platform.connectivity.setKind(Kind::None);
    QCOMPARE(f.service->state(), State::Reconnecting);
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    QTRY_COMPARE(*f.jitterDraws, 3);

    // Its return forces a reconnect at once, though the back-off timer was still waiting.
    f.clock.advance(1s);
    f.platform.connectivity.setKind(Kind::Ethernet);
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(f.upgradeTimes.last() - f.upgradeTimes[f.upgradeTimes.size() - 2], 31000ms);

    // Off and on again within 5 s of that forced reconnect: the return is held back, and
    // the back-off brings it back instead.
    f.clock.advance(2s);
    f.platform.connectivity.setKind(Kind::None);
    f.platform.connectivity.setKind(Kind::Wifi);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.webSockets().size(), 2);
    QCOMPARE(f.service->state(), State::Reconnecting);
    f.clock.advance(2s);
    QVERIFY(f.backend.waitForWebSockets(3));
    QTRY_COMPARE(f.service->state(), State::Connected);
}

void TestWebSocketRecovery::refreshedTokenReconnectsWithoutNodeRefresh()
{
    SocketFixture f;
    QVERIFY(f.connectOpen(QStringLiteral("old")));
    f.service->applyRefreshedHttpToken(QString()); // ignored
    f.service->applyRefreshedHttpToken(QStringLiteral("new"));
    QVERIFY(f.backend.waitForWebSockets(2));
    QCOMPARE(f.backend.webSocket(1).query.queryItemValue(QStringLiteral("token")), QStringLiteral("new"));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    QCOMPARE(*f.failovers, 0);
    QCOMPARE(f.upgradeTimes.last(), 0ms);
}

void TestWebSocketRecovery::lifecycle()
{
    SocketFixture f;
    QVERIFY(f.connectOpen());

    // In the background: a ping every 15 s, nothing awaited, so no silence forces anything.
    f.platform.appLifecycle.setState(Lifecycle::Hidden);
    for (int i = 0; i < 8; ++i)
        f.clock.advance(15s);
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 8);
    QCOMPARE(f.backend.webSockets().size(), 1);

    // Back in front: one resume ping now, the 25 s heartbeat again.
    f.platform.appLifecycle.setState(Lifecycle::Resumed);
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 9);
    f.clock.advance(5ms);
    f.backend.sendText(0, QStringLiteral(R"({"type":"pong"})"));
    QTRY_COMPARE(f.service->latencyMs(), 5);
    f.clock.advance(24994ms);
    QCOMPARE(f.received(0, QStringLiteral("ping")).size(), 9);
    f.clock.advance(1ms);
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 10);

    // Resumed while down: connects at once, the attempt count back at 0.
    f.service->disconnect();
    QTRY_COMPARE(f.service->state(), State::Disconnected);
    f.platform.appLifecycle.setState(Lifecycle::Paused);
    f.platform.appLifecycle.setState(Lifecycle::Resumed);
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(f.upgradeTimes.last(), f.elapsed());
}

void TestWebSocketRecovery::comesBackFromDropsRestartsAndRefusalsWithoutLosingQueuedFrames()
{
    SocketFixture f(2);
    QStringList events;
    f.service->registerHandler(QStringLiteral("big"), [&](const boost::json::object &) { events << "big"; });
    f.service->registerHandler(QStringLiteral("reconnected"), [&](const boost::json::object &) { events << "reconnected"; });
    f.service->subscribeChats({QStringLiteral("c1"), QStringLiteral("c2")});
    QVERIFY(f.connectOpen());

    // The server dies in the middle of a large frame.
    const QString big = QStringLiteral(R"({"type":"big","blob":")") + QString(4 << 20, u'x') + QStringLiteral(R"("})");
    QVERIFY(f.backend.sendText(0, big));
    QVERIFY(f.backend.abortWebSocket(0));
    QTRY_COMPARE(f.service->state(), State::Reconnecting);
    QVERIFY(!events.contains("big"));

    // It restarts, turning upgrades away for a while; meanwhile the client writes on.
    QVERIFY(f.backend.restart());
    f.backend.clearRequests();
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), refusal());
    QStringList written;
    for (int i = 0; i < 40; ++i) {
        const QString chat = QStringLiteral("c%1").arg(i % 3);
        f.service->sendTyping(chat, i % 2 == 0);
        written.append(chat);
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
        QTRY_COMPARE(*f.jitterDraws, attempt + 1);
        f.clock.advance(WsReconnectPolicy::baseDelay(attempt) + 2s);
        QVERIFY(f.backend.waitForRequests(QLatin1String(FakeBackend::webSocketPath), attempt + 1));
    }
    f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));
    QTRY_COMPARE(*f.jitterDraws, 5);
    f.clock.advance(WsReconnectPolicy::baseDelay(4) + 2s);
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);

    // Every queued frame arrives once, in order, before the re-subscription.
    QTRY_COMPARE(f.received(1).size(), 41);
    const QStringList frames = f.received(1);
    std::int64_t previousSeq = 0;
    for (int i = 0; i < 40; ++i) {
        const auto object = frameObject(frames[i]);
        QCOMPARE(frameType(frames[i]), QStringLiteral("typing"));
        QCOMPARE(QString::fromStdString(std::string(object.at("data").at("chat_id").as_string())), written[i]);
        QVERIFY(object.at("seq").as_int64() > previousSeq);
        previousSeq = object.at("seq").as_int64();
    }
    QVERIFY(frameObject(frames[40]).at("data").at("chat_ids") == (boost::json::array{"c1", "c2"}));
    QVERIFY(frameObject(frames[40]).at("seq").as_int64() > previousSeq);
    QCOMPARE(events, QStringList{"reconnected"});

    // And it still works both ways.
    f.backend.sendText(1, QStringLiteral(R"({"type":"big"})"));
    QTRY_COMPARE(events, (QStringList{"reconnected", "big"}));
}

QTEST_GUILESS_MAIN(TestWebSocketRecovery)
#include "tst_websocket_recovery.moc"
