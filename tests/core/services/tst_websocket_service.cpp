/*
 * Checks how the WebSocket service opens, numbers, queues, dispatches, times out and closes, and
 * how its provider follows the session. Most tests use a fixture that holds the service, a fake
 * backend, a manual clock and counters for failovers and jitter draws. Network steps run through
 * the event loop and are awaited with QTRY macros, while the service's time limits are stepped by
 * advancing the clock. The order matters: wait for the network step first, then move the clock, or
 * the timer meant to fire may not exist yet. Two tests drive the handler registry directly,
 * without a socket.
 */
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "core/services/api/websocket_service_provider.h"
#include "core/services/api/ws_handler_registry.h"
#include "core/state/provider_container.h"
#include "support/log_capture.h"
#include "websocket_test_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
using State = WSConnectionState;

namespace {

// Handlers that write what they saw into one journal.
struct Journal
{
    QStringList entries;

    // Serializing the frame again turns the whole object into comparable text. Boost.JSON keeps
    // the key order, so the entry matches the text that was sent.
    WSHandler recorder(const QString &name)
    {
        return [this, name](const boost::json::object &frame) {
            entries.append(name + u':' + QString::fromStdString(boost::json::serialize(frame)));
        };
    }
};

// A session the test moves through its states.
class FakeSession final : public SocketSessionSource
{
public:
    SocketSession current() const override { return m_session; }
    void set(SocketSession next)
    {
        // The new session is stored before the signal goes out, so a slot that calls current()
        // already sees it.
        const SocketSession previous = std::exchange(m_session, next);
        Q_EMIT changed(previous, next);
    }

    // Public so that a test can seed the session without a changed() signal, as for a user who was
    // signed in before the service existed.
    SocketSession m_session;
};

} // namespace

class TestWebSocketService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addressCarriesDeviceTypeAndEncodedToken();
    void dispatch_data();
    void dispatch();
    void handlersKeepCopiesOfAFrame();
    void throwingHandlerDoesNotStopTheOthers();
    void registryIdsAndRemoval();
    void handlersChangedDuringDispatchCountFromTheNextFrame();
    void framesAreNumberedAndQueuedWhileDown();
    void queueKeepsTheFirst500();
    void reconnectedOnlyAfterAReconnect();
    void pongGivesLatencyAndThreeMissedPongsForceAReconnect();
    void connectWhileInFlightJoinsAndOnlyReplacesTheToken();
    void handshakeIsLimitedTo15Seconds();
    void ensureConnected();
    void disconnectWithClearTokenForgetsChatsAndQueue();
    void disposedServiceSendsNothing();
    void providerFollowsTheSession();
    void logsNeverCarryTheToken();
};

void TestWebSocketService::addressCarriesDeviceTypeAndEncodedToken()
{
    SocketFixture f;
    QList<State> states;
    QObject::connect(f.service.get(), &NotifierBase::stateChanged, [&] { states.append(f.service->state()); });
    // These characters would break or change the query if the token went in unescaped. A bare &
    // would end the value at "a b+c/d=", for instance.
    const QString token = heapText("a b+c/d=&é%");
    QVERIFY(f.connectOpen(token));

    const RecordedWebSocket socket = f.backend.webSocket(0);
    QCOMPARE(socket.requestUrl.path(), QStringLiteral("/api/v1/ws"));
    QCOMPARE(socket.query.queryItemValue(QStringLiteral("device_type")), QStringLiteral("windows"));
    QCOMPARE(socket.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
    QCOMPARE(states, (QList<State>{State::Connecting, State::Connected}));
}

// Each row is a text frame and the journal it must produce. An empty expected list means that none
// of the recorders is called.
void TestWebSocketService::dispatch_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("expected");

    const QString full = QStringLiteral(R"({"type":"evt","seq":7,"chat_id":"c1"})");
    QTest::newRow("whole object to every handler in order")
        << full << QStringList{"first:" + full, "second:" + full};
    QTest::newRow("no seq") << QStringLiteral(R"({"type":"evt"})")
                            << QStringList{R"(first:{"type":"evt"})", R"(second:{"type":"evt"})"};
    QTest::newRow("null seq") << QStringLiteral(R"({"type":"evt","seq":null})")
                              << QStringList{R"(first:{"type":"evt","seq":null})", R"(second:{"type":"evt","seq":null})"};
    // A seq may be missing or null, but when it has a value it must be an integer: text and
    // fractions reject the whole frame, not just the number.
    QTest::newRow("text seq") << QStringLiteral(R"({"type":"evt","seq":"7"})") << QStringList{};
    QTest::newRow("real seq") << QStringLiteral(R"({"type":"evt","seq":7.5})") << QStringList{};
    QTest::newRow("type not text") << QStringLiteral(R"({"type":5})") << QStringList{};
    // A missing type counts as the empty string and goes to handlers registered under it, while a
    // type of the wrong kind, as in the row above, drops the frame.
    QTest::newRow("no type goes to the empty type") << QStringLiteral(R"({"x":1})") << QStringList{R"(untyped:{"x":1})"};
    QTest::newRow("array") << QStringLiteral(R"([{"type":"evt"}])") << QStringList{};
    QTest::newRow("not JSON") << QStringLiteral(R"({"type":"evt")") << QStringList{};
    QTest::newRow("text") << QStringLiteral("evt") << QStringList{};
    QTest::newRow("type without handlers") << QStringLiteral(R"({"type":"other"})") << QStringList{};
    QTest::newRow("cut inside a text") << QStringLiteral(R"({"type":"evt","chat_id":"c)") << QStringList{};
    // One more than the largest int64, 9223372036854775807. The text is valid JSON, so the frame
    // fails on the number's range and not on its syntax.
    QTest::newRow("seq beyond int64") << QStringLiteral(R"({"type":"evt","seq":9223372036854775808})")
                                      << QStringList{};
    QTest::newRow("seq beyond double") << QStringLiteral(R"({"type":"evt","seq":1e400})") << QStringList{};
    const QString deep = QStringLiteral(R"({"type":"evt","x":%1%2})");
    QTest::newRow("nesting beyond the limit")
        << deep.arg(QString(100'000, u'['), QString(100'000, u']')) << QStringList{};
    // Sixty arrays inside the frame object make 61 levels. That is more than Boost.JSON's default
    // depth of 32, so the service's parser needs a higher limit, yet one that stops the 100,000
    // levels above.
    const QString allowed = deep.arg(QString(60, u'['), QString(60, u']'));
    QTest::newRow("deep but allowed") << allowed << QStringList{"first:" + allowed, "second:" + allowed};
}

void TestWebSocketService::dispatch()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, expected);

    SocketFixture f;
    Journal journal;
    f.service->registerHandler(QStringLiteral("evt"), journal.recorder(QStringLiteral("first")));
    f.service->registerHandler(QStringLiteral("evt"), journal.recorder(QStringLiteral("second")));
    f.service->registerHandler(QString(), journal.recorder(QStringLiteral("untyped")));
    // Marks the end of the row's frame. Messages on one socket arrive in order, so once the
    // sentinel has run the tested frame has been handled too, which gives the rows that expect
    // nothing a definite moment to check.
    bool sentinel = false;
    f.service->registerHandler(QStringLiteral("sentinel"), [&](const boost::json::object &) { sentinel = true; });
    QVERIFY(f.connectOpen());

    QVERIFY(f.backend.sendText(0, frame));
    QVERIFY(f.backend.sendText(0, QStringLiteral(R"({"type":"sentinel"})")));
    QTRY_VERIFY(sentinel);
    QCOMPARE(journal.entries, expected);
    QCOMPARE(f.service->state(), State::Connected);
}

void TestWebSocketService::handlersKeepCopiesOfAFrame()
{
    // A handler that waits (decryption, a store write) keeps a copy of what it needs; the copy
    // must stay whole after the frame is gone, and may even grow.
    SocketFixture f;
    // Gets two entries per frame: the message alone at 0 and 2, the whole frame at 1 and 3. Both
    // are copies, and they are read only after the handler has returned.
    std::vector<boost::json::value> kept;
    f.service->registerHandler(QStringLiteral("evt"), [&](const boost::json::object &frame) {
        kept.push_back(frame.at("message"));
        kept.emplace_back(frame);
    });
    QVERIFY(f.connectOpen());
    const QString first = QStringLiteral(R"({"type":"evt","message":{"id":1,"text":"第一条 with a longer text"}})");
    const QString second = QStringLiteral(R"({"type":"evt","message":{"id":"m2","reactions":[{"emoji":"👍"}]}})");
    QVERIFY(f.backend.sendText(0, first));
    QVERIFY(f.backend.sendText(0, second));
    QTRY_COMPARE(kept.size(), std::size_t(4));

    kept[0].as_object()["added"] = "after the frame was gone, long enough not to fit in place";
    QCOMPARE(QString::fromStdString(boost::json::serialize(kept[0])),
             QStringLiteral(R"({"id":1,"text":"第一条 with a longer text",)"
                            R"("added":"after the frame was gone, long enough not to fit in place"})"));
    QCOMPARE(QString::fromStdString(boost::json::serialize(kept[1])), first);
    QCOMPARE(QString::fromStdString(boost::json::serialize(kept[2])),
             QStringLiteral(R"({"id":"m2","reactions":[{"emoji":"👍"}]})"));
    QCOMPARE(QString::fromStdString(boost::json::serialize(kept[3])), second);
}

void TestWebSocketService::throwingHandlerDoesNotStopTheOthers()
{
    SocketFixture f;
    QStringList calls;
    f.service->registerHandler(QStringLiteral("evt"), [&](const boost::json::object &) { calls << "a"; });
    f.service->registerHandler(QStringLiteral("evt"), [&](const boost::json::object &) -> void {
        calls << "throws";
        throw std::runtime_error("broken handler");
    });
    f.service->registerHandler(QStringLiteral("evt"), [&](const boost::json::object &) { calls << "c"; });
    QVERIFY(f.connectOpen());

    f.backend.sendText(0, QStringLiteral(R"({"type":"evt"})"));
    f.backend.sendText(0, QStringLiteral(R"({"type":"evt"})"));
    QTRY_COMPARE(calls.size(), 6);
    QCOMPARE(calls, (QStringList{"a", "throws", "c", "a", "throws", "c"}));
}

void TestWebSocketService::registryIdsAndRemoval()
{
    WsHandlerRegistry registry;
    QStringList calls;
    const WSHandler twice = [&](const boost::json::object &) { calls << "twice"; };
    const WSHandler other = [&](const boost::json::object &) { calls << "other"; };
    const boost::json::object frame;

    // One counter runs across the types: ping takes 3, and the next evt gets 4. The same handler
    // may be added twice and then has two entries and two ids.
    const QString first = registry.add(QStringLiteral("evt"), twice);
    const QString second = registry.add(QStringLiteral("evt"), twice);
    const QString third = registry.add(QStringLiteral("ping"), other);
    const QString fourth = registry.add(QStringLiteral("evt"), other);
    QCOMPARE((QStringList{first, second, third, fourth}), (QStringList{"evt_1", "evt_2", "ping_3", "evt_4"}));

    registry.dispatch(QStringLiteral("evt"), frame);
    QCOMPARE(calls, (QStringList{"twice", "twice", "other"}));

    // One list entry goes, and both ids of that pair are forgotten.
    calls.clear();
    // If the forgotten ids still worked, the two remove() calls would take out the remaining copy
    // and the dispatch would log only "other".
    registry.removeSpecific(QStringLiteral("evt"), twice);
    registry.remove(first);
    registry.remove(second);
    registry.dispatch(QStringLiteral("evt"), frame);
    QCOMPARE(calls, (QStringList{"twice", "other"}));

    // An id removes its own registration once; unknown ids do nothing.
    calls.clear();
    registry.remove(fourth);
    registry.remove(fourth);
    registry.remove(QStringLiteral("evt_99"));
    registry.dispatch(QStringLiteral("evt"), frame);
    registry.dispatch(QStringLiteral("ping"), frame);
    QCOMPARE(calls, (QStringList{"twice", "other"}));

    // A copy of a handler is the same handler; a new lambda is not.
    calls.clear();
    const WSHandler copy = other;
    // The first removal names a fresh lambda and changes nothing, so ping logs once; the second
    // names the copy and empties the list, so the last dispatch logs nothing.
    registry.removeSpecific(QStringLiteral("ping"), WSHandler([&](const boost::json::object &) {}));
    registry.dispatch(QStringLiteral("ping"), frame);
    registry.removeSpecific(QStringLiteral("ping"), copy);
    registry.dispatch(QStringLiteral("ping"), frame);
    QCOMPARE(calls, QStringList{"other"});

    // Counting goes on across removals.
    QCOMPARE(registry.add(QStringLiteral("evt"), other), QStringLiteral("evt_5"));
}

// Handlers may add and remove registrations on the registry that is calling them. The running
// dispatch does not pick up an addition, which first runs with the next frame.
void TestWebSocketService::handlersChangedDuringDispatchCountFromTheNextFrame()
{
    WsHandlerRegistry registry;
    QStringList calls;
    QString laterId;
    const WSHandler later = [&](const boost::json::object &) { calls << "later"; };
    registry.add(QStringLiteral("evt"), [&](const boost::json::object &) {
        calls << "adder";
        if (laterId.isEmpty())
            laterId = registry.add(QStringLiteral("evt"), later);
    });
    const QString removedId = registry.add(QStringLiteral("evt"), [&](const boost::json::object &) { calls << "removed"; });
    // Runs after the handler it removes, so that one still logs in the first frame and is gone in
    // the second.
    registry.add(QStringLiteral("evt"), [&](const boost::json::object &) { registry.remove(removedId); });

    registry.dispatch(QStringLiteral("evt"), {});
    QCOMPARE(calls, (QStringList{"adder", "removed"}));
    calls.clear();
    registry.dispatch(QStringLiteral("evt"), {});
    QCOMPARE(calls, (QStringList{"adder", "later"}));
}

void TestWebSocketService::framesAreNumberedAndQueuedWhileDown()
{
    SocketFixture f;
    // A frame takes its number when it is sent, even if it is then dropped. While the socket is
    // down send() returns false both for a dropped ping and for a queued frame, so false does not
    // mean that the frame is lost.
    QVERIFY(!f.service->send(WSMessage::ofType(QStringLiteral("ping")))); // seq 1, dropped
    f.service->sendTyping(QStringLiteral("c1"), true);                     // seq 2, queued
    f.service->subscribeChats({QStringLiteral("c1"), QStringLiteral("c2")}); // seq 3, queued
    f.service->sendTyping(QStringLiteral("c1"), false);                    // seq 4, queued
    QVERIFY(f.connectOpen());

    QTRY_COMPARE(f.received(0).size(), 4);
    // The queue goes out first, in its old order and with its old numbers. Then comes a fresh
    // subscribe with number 5 for the chats the service remembers, although the queued subscribe
    // already named them.
    QCOMPARE(f.received(0), (QStringList{
        R"({"type":"typing","seq":2,"data":{"chat_id":"c1","action":"start"}})",
        R"({"type":"subscribe","seq":3,"data":{"chat_ids":["c1","c2"]}})",
        R"({"type":"typing","seq":4,"data":{"chat_id":"c1","action":"stop"}})",
        R"({"type":"subscribe","seq":5,"data":{"chat_ids":["c1","c2"]}})",
    }));

    QVERIFY(f.service->send(WSMessage::withData(QStringLiteral("custom"), boost::json::object{{"k", 1}})));
    QTRY_COMPARE(f.received(0).size(), 5);
    QCOMPARE(f.received(0).last(), QStringLiteral(R"({"type":"custom","seq":6,"data":{"k":1}})"));
}

void TestWebSocketService::queueKeepsTheFirst500()
{
    SocketFixture f;
    // Numbers 1 to 501 are used here. The queue takes 500 frames and then turns new ones away
    // instead of pushing out the oldest, so frame 501 is the one lost.
    for (int i = 0; i < 501; ++i)
        QVERIFY(!f.service->send(WSMessage::ofType(QStringLiteral("typing"))));
    QVERIFY(f.connectOpen());

    // No chat was subscribed, so no re-subscribe follows the queue and the count is exactly the
    // queue's size.
    QTRY_COMPARE(f.received(0).size(), 500);
    QCOMPARE(frameObject(f.received(0).first()).at("seq").as_int64(), 1);
    QCOMPARE(frameObject(f.received(0).last()).at("seq").as_int64(), 500);
    // The dropped frame used its number all the same.
    QVERIFY(f.service->send(WSMessage::ofType(QStringLiteral("typing"))));
    QTRY_COMPARE(f.received(0).size(), 501);
    QCOMPARE(frameObject(f.received(0).last()).at("seq").as_int64(), 502);
}

void TestWebSocketService::reconnectedOnlyAfterAReconnect()
{
    SocketFixture f;
    QList<boost::json::object> reconnected;
    f.service->registerHandler(QStringLiteral("reconnected"),
                               [&](const boost::json::object &frame) { reconnected.append(frame); });
    f.service->subscribeChats({QStringLiteral("c9")});
    QVERIFY(f.connectOpen());
    QTRY_COMPARE(f.received(0, QStringLiteral("subscribe")).size(), 2); // the queued one, then the re-subscribe
    QVERIFY(reconnected.isEmpty());

    // The server goes away; the back-off (2 s with no jitter) brings the socket back.
    f.backend.closeWebSocket(0);
    QTRY_COMPARE(f.service->state(), State::Reconnecting);
    // The jitter draw marks that the back-off delay has been worked out. Moving the clock before
    // that would spend the time with no timer waiting.
    QTRY_COMPARE(*f.jitterDraws, 1);
    f.clock.advance(1999ms);
    QCOMPARE(f.backend.webSockets().size(), 1);
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), State::Connected);
    // The server sent no such frame: the service raises this event itself, with an empty object,
    // and has done so by the time the test sees Connected.
    QCOMPARE(reconnected.size(), 1);
    QVERIFY(reconnected.first().empty());
    QTRY_COMPARE(f.received(1, QStringLiteral("subscribe")),
                 QStringList{R"({"type":"subscribe","seq":3,"data":{"chat_ids":["c9"]}})"});
    QCOMPARE(*f.failovers, 1); // a node refresh before the attempt
}

void TestWebSocketService::pongGivesLatencyAndThreeMissedPongsForceAReconnect()
{
    SocketFixture f;
    QVERIFY(f.connectOpen());

    f.clock.advance(25s);
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 1);
    f.clock.advance(137ms);
    f.backend.sendText(0, QStringLiteral(R"({"type":"pong"})"));
    // This wait is needed before the clock moves on: until the pong is handled, the first ping
    // still counts as unanswered.
    QTRY_COMPARE(f.service->latencyMs(), 137);

    // Three pings in a row without an answer: the third time-out forces a new socket.
    f.clock.advance(25s - 137ms); // ping 2
    // A ping gets 10 s to be answered, and the next follows 25 s after the last. Counted from the
    // opening, pings 2, 3 and 4 fall at 50, 75 and 100 s, and the misses at 60, 85 and 110 s.
    f.clock.advance(10s);         // missed 1
    f.clock.advance(15s);         // ping 3
    f.clock.advance(10s);         // missed 2
    f.clock.advance(15s);         // ping 4
    QTRY_COMPARE(f.received(0, QStringLiteral("ping")).size(), 4);
    QCOMPARE(f.backend.webSockets().size(), 1);
    QCOMPARE(*f.failovers, 0);
    f.clock.advance(10s); // missed 3
    // No further clock step is needed here, so a forced reconnect skips the back-off delay, though
    // it still counts one failover.
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    QTRY_COMPARE(f.service->state(), State::Connected);
    QCOMPARE(*f.failovers, 1);
}

void TestWebSocketService::connectWhileInFlightJoinsAndOnlyReplacesTheToken()
{
    SocketFixture f;
    // started() launches the task and returns a pointer to an optional that stays empty until the
    // task ends, so **first below is the result of connect().
    const auto first = started(f.service->connect(heapText("t1")));
    const auto joined = started(f.service->connect(heapText("t2")));
    QCOMPARE(f.service->state(), State::Connecting);
    QVERIFY(f.backend.waitForWebSockets(1));
    QTRY_VERIFY(first->has_value() && joined->has_value());
    QVERIFY(**first && **joined);
    QCOMPARE(f.backend.webSockets().size(), 1);
    // The attempt in flight keeps the token it began with. The second call opens no socket of its
    // own and leaves t2 for the next attempt.
    QCOMPARE(f.backend.webSocket(0).query.queryItemValue(QStringLiteral("token")), QStringLiteral("t1"));

    // The next attempt uses the replaced token.
    f.backend.closeWebSocket(0);
    QTRY_COMPARE(*f.jitterDraws, 1);
    f.clock.advance(2s);
    QVERIFY(f.backend.waitForWebSockets(2));
    QCOMPARE(f.backend.webSocket(1).query.queryItemValue(QStringLiteral("token")), QStringLiteral("t2"));

    // A caller joining an attempt that fails sees the failure; the starter does not.
    f.service->disconnect();
    QTRY_COMPARE(f.service->state(), State::Disconnected);
    // A plain 503 reply refuses the upgrade. The two calls below are made back to back, so the
    // second finds the first still in flight.
    f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), FakeReply::jsonText("{}", 503));
    const auto starter = started(f.service->connect(heapText("t3")));
    const auto joiner = started(f.service->connect(heapText("t3")));
    QTRY_VERIFY(starter->has_value() && joiner->has_value());
    // True from the starter therefore does not prove that the socket is open; the state tells,
    // here Reconnecting.
    QVERIFY(**starter);
    QVERIFY(!**joiner);
    QCOMPARE(f.service->state(), State::Reconnecting);
}

void TestWebSocketService::handshakeIsLimitedTo15Seconds()
{
    SocketFixture f;
    // Accepts connections and never answers the upgrade.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));

    const auto result = started(f.service->connect(heapText("t1")));
    // The TCP connection reaching the server shows that the attempt is under way; from here only
    // the missing upgrade answer holds it up.
    QTRY_VERIFY(silent.hasPendingConnections());
    f.clock.advance(14999ms);
    QCOMPARE(f.service->state(), State::Connecting);
    QVERIFY(!result->has_value());
    f.clock.advance(1ms);
    QTRY_VERIFY(result->has_value());
    QVERIFY(**result);
    // Failed, and the back-off took over.
    QCOMPARE(f.service->state(), State::Reconnecting);
    QCOMPARE(*f.jitterDraws, 1);
}

void TestWebSocketService::ensureConnected()
{
    SocketFixture f;
    QCOMPARE(*started(f.service->ensureConnected()), std::optional<bool>(false)); // no token

    QVERIFY(f.connectOpen());
    QCOMPARE(*started(f.service->ensureConnected()), std::optional<bool>(true));

    // Down, and the server does not answer the next handshake: false after 10 s.
    f.service->disconnect();
    // A plain disconnect keeps the token, which is what lets the later ensureConnected() calls
    // open a socket without being given one.
    QTRY_COMPARE(f.service->state(), State::Disconnected);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    const auto waiting = started(f.service->ensureConnected());
    QTRY_VERIFY(silent.hasPendingConnections());
    QCOMPARE(f.service->state(), State::Reconnecting);
    f.clock.advance(9999ms);
    QVERIFY(!waiting->has_value());
    f.clock.advance(1ms);
    QTRY_VERIFY(waiting->has_value());
    // The caller's 10 s wait ends before the 15 s handshake limit, so the attempt itself is still
    // running after this false.
    QCOMPARE(**waiting, false);

    // Back on the real server, it connects and says so.
    ApiConfig::updateServer(f.backend.baseUrl());
    // 10 s have passed already, and these 5 s complete the handshake limit of 15 s. The disconnect
    // then ends the retry cycle, so the next call starts from Disconnected.
    f.clock.advance(5s); // the silent attempt times out
    f.service->disconnect();
    QTRY_COMPARE(f.service->state(), State::Disconnected);
    const auto ok = started(f.service->ensureConnected());
    QTRY_VERIFY(ok->has_value());
    QCOMPARE(**ok, true);
    QCOMPARE(f.service->state(), State::Connected);
}

void TestWebSocketService::disconnectWithClearTokenForgetsChatsAndQueue()
{
    SocketFixture f;
    QVERIFY(f.connectOpen());
    f.service->subscribeChats({QStringLiteral("c1")});
    QTRY_COMPARE(f.received(0).size(), 1);

    const auto done = started(f.service->disconnect(true));
    // The state changes before the task is finished; closing the socket on the server's side takes
    // longer and is awaited separately.
    QCOMPARE(f.service->state(), State::Disconnected);
    QTRY_VERIFY(*done);
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    f.service->sendTyping(QStringLiteral("c1"), true); // queued, then forgotten below
    f.service->disconnect(true);
    QTRY_COMPARE(f.service->state(), State::Disconnected);

    QVERIFY(f.connectOpen(QStringLiteral("t2")));
    f.service->sendTyping(QStringLiteral("c2"), true);
    // A single frame means that the queued typing for c1 was forgotten; its type shows that no
    // subscribe for the old chat came first.
    QTRY_COMPARE(f.received(1).size(), 1);
    QCOMPARE(frameType(f.received(1).first()), QStringLiteral("typing"));

    // Without a token nothing brings a closed socket back.
    f.service->disconnect(true);
    f.clock.advance(120s);
    QCOMPARE(f.backend.webSockets().size(), 2);
    QCOMPARE(f.service->state(), State::Disconnected);
}

void TestWebSocketService::disposedServiceSendsNothing()
{
    SocketFixture f;
    QVERIFY(f.connectOpen());
    // Once disposed, send() refuses and connect() opens no socket, even though the state still
    // reads Connected, so the state alone does not tell whether the service can be used.
    f.service->dispose();
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    QVERIFY(!f.service->send(WSMessage::ofType(QStringLiteral("typing"))));
    f.service->connect(heapText("t1"));
    f.clock.advance(120s);
    QCOMPARE(f.backend.webSockets().size(), 1);
    QCOMPARE(f.service->state(), State::Connected); // the last state stays once disposed
}

void TestWebSocketService::providerFollowsTheSession()
{
    SocketFixture f;
    const auto session = std::make_shared<FakeSession>();
    session->m_session = {true, QStringLiteral("t1")};
    ProviderContainer container;
    container.overrideWithValue<SocketSessionSource>(socketSessionSourceProvider, session);

    // Signed in already: the socket opens right after the current step, as a first open.
    const auto socket = container.read(webSocketServiceProvider);
    int reconnected = 0;
    socket->registerHandler(QStringLiteral("reconnected"), [&](const boost::json::object &) { ++reconnected; });
    // Still Disconnected here, because the opening waits for the event loop. That gives the caller
    // time to register handlers before the first event.
    QCOMPARE(socket->state(), State::Disconnected);
    QVERIFY(f.backend.waitForWebSockets(1));
    QTRY_COMPARE(socket->state(), State::Connected);
    QCOMPARE(f.backend.webSocket(0).query.queryItemValue(QStringLiteral("token")), QStringLiteral("t1"));
    QCOMPARE(reconnected, 0);

    // A new token while connected leaves the socket alone.
    session->set({true, QStringLiteral("t2")});
    socket->subscribeChats({QStringLiteral("c1")});
    QTRY_COMPARE(f.received(0).size(), 1);

    // Signed out: closed at once, token and chats forgotten.
    session->set({false, std::nullopt});
    // No wait here: the service follows the session signal directly, within set().
    QCOMPARE(socket->state(), State::Disconnected);
    QTRY_VERIFY(!f.backend.webSocket(0).open);
    session->set({false, std::nullopt});
    f.clock.advance(120s);
    QCOMPARE(f.backend.webSockets().size(), 1);

    // Signed in again: a fresh open with the new token and no old chats.
    session->set({true, QStringLiteral("t3")});
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(socket->state(), State::Connected);
    QCOMPARE(f.backend.webSocket(1).query.queryItemValue(QStringLiteral("token")), QStringLiteral("t3"));
    // Lets pending traffic settle first; an empty list read too early would prove nothing about
    // the old subscription to c1.
    QVERIFY(f.backend.waitIdle());
    QVERIFY(f.received(1).isEmpty());

    // The container's end disposes the socket.
    container.invalidate(webSocketServiceProvider);
    QTRY_VERIFY(!f.backend.webSocket(1).open);
    QVERIFY(socket->isDisposed());
}

void TestWebSocketService::logsNeverCarryTheToken()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lanmere.*=true"));
    LogCapture capture;
    {
        // The inner scope ends the fixture before the capture stops, so messages from closing down
        // are checked too.
        SocketFixture f;
        const QString token = heapText("tok-5ecret");
        // Refused, timed out, dropped, then open.
        f.backend.setRoute("GET", QLatin1String(FakeBackend::webSocketPath), FakeReply::jsonText("{}", 401));
        f.service->connect(token);
        QTRY_COMPARE(*f.jitterDraws, 1);
        f.backend.removeRoute("GET", QLatin1String(FakeBackend::webSocketPath));
        f.clock.advance(2s);
        QVERIFY(f.backend.waitForWebSockets(1));
        QTRY_COMPARE(f.service->state(), State::Connected);
        f.backend.abortWebSocket(0);
        QTRY_COMPARE(*f.jitterDraws, 2);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        f.clock.advance(2s);
        QTRY_VERIFY(silent.hasPendingConnections());
        f.clock.advance(15s);
        QTRY_COMPARE(*f.jitterDraws, 3);
    }
    capture.stop();
    QLoggingCategory::setFilterRules(QString());
    const QStringList &logs = capture.lines();
    // Without a log line the loop below would pass without checking a thing.
    QVERIFY(!logs.isEmpty());
    for (const QString &line : std::as_const(logs)) {
        // Looks for a piece of the token, so a cut-off copy is noticed too; the next check catches
        // the address with its query.
        QVERIFY2(!line.contains(QLatin1String("5ecret")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("token=")), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestWebSocketService)
#include "tst_websocket_service.moc"
