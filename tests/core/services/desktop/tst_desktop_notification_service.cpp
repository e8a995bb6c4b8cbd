/*
 * Runs the real notification service and its D-Bus facility against a fake notifications server on
 * a private session bus, then checks what that server recorded. Each test builds a facility and a
 * service, runs initialize, shows or cancels toasts, and reads the server's lists. The fake lives
 * in the test's own thread, so calls to it are answered only while the event loop turns; hence the
 * QTRY macros after calls that reach the bus. The server is set up anew for every test, while the
 * bus is started once. Clicks and closings travel the other way, as signals sent from the server's
 * connection.
 */
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QtTest>

#include <chrono>

#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/services/desktop_notification_service/freedesktop_toast_facility.h"
#include "support/cached_system_name.h"
#include "support/heap_text.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/private_session_bus.h"
#include "support/task_result.h"

using lanmere::DesktopNotificationService;
using lanmere::FreedesktopToastFacility;
using lanmere::testing::heapText;
using lanmere::testing::started;

namespace {

// The fake must claim exactly this name, path and interface, because the facility under test is
// given only a connection and looks for the standard service by itself.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// One recorded Notify call, with the id the server answered. Tests compare the replacesId of a
// later entry with the serverId of an earlier one to tell a replaced toast from a new one.
struct Shown
{
    QString appName;
    // Zero means the client asked for a new toast; any other value is the server id of the toast
    // to overwrite.
    uint replacesId = 0;
    QString summary;
    QString body;
    // Flat list of pairs, an action key followed by its label, so one action takes two entries.
    QStringList actions;
    uint serverId = 0;
};

// A desktop's notifications server on a private bus: hands out its own ids (starting at 41,
// so they never equal ours), records what it is asked, and can hold its answers.
class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // With "body-markup" listed, the facility has to escape bodies; a test swaps the list for
    // "body" alone to get the unescaped form.
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions"), QStringLiteral("body-markup")};
    // Holds back the capability answer only; Notify still replies at once.
    bool holdCalls = false;
    QList<Shown> shown;
    QList<uint> closed;
    uint nextId = 41;
    // Shows whether a repeated initialize goes back to the server.
    int capabilityCalls = 0;

public Q_SLOTS:
    // The call is counted even when its answer is held. After setDelayedReply(true) Qt ignores the
    // returned list and expects a reply to be sent later; none is, so the caller waits until its
    // own time limit.
    QStringList GetCapabilities()
    {
        ++capabilityCalls;
        if (holdCalls)
            setDelayedReply(true);
        return capabilities;
    }

    // Answers with replacesId when it is given and draws a new id otherwise: the first toast gets
    // 41, one that replaces 41 gets 41 again and leaves nextId at 42. The entry is stored before
    // the reply goes out, so a caller that has its answer can rely on the record being there.
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(icon);
        Q_UNUSED(hints);
        Q_UNUSED(expireTimeout);
        const uint id = replacesId != 0 ? replacesId : nextId++;
        shown.append({appName, replacesId, summary, body, actions, id});
        return id;
    }

    // Records the request without emitting NotificationClosed; a test that needs that signal sends
    // it through sendSignal.
    void CloseNotification(uint id) { closed.append(id); }
};

} // namespace

class TestDesktopNotificationService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsNothingBeforeInitialize();
    void messageToastCarriesItsTextsInOrder();
    void messageIdComesFromTheClock_data();
    void messageIdComesFromTheClock();
    void callToastReplacesAndCancels();
    void clickGivesThePayload();
    void withoutServerOrBusNothingShows();
    void blankCachedNameGivesProductName();

private:
    void sendSignal(const QString &name, const QVariantList &arguments);

    // Shared by all tests; the connections made on it are dropped after each one.
    lanmere::testing::PrivateSessionBus m_bus;
    // Owned by the fixture: created in init, deleted in cleanup. Tests change its fields directly
    // to script the server.
    FakeNotificationServer *m_server = nullptr;
    // Name under which Qt keeps the server's connection, used to send signals from it and to take
    // the server off the bus.
    QString m_serverConnection;
};

// A skip here skips the whole class, so a machine where no private bus can be started reports the
// reason instead of failures.
void TestDesktopNotificationService::initTestCase()
{
    const QString problem = m_bus.start();
    if (!problem.isEmpty())
        QSKIP(qPrintable(problem));
}

// The object is registered before the service name is claimed, so a client that finds the name
// also finds the object behind it. ExportAllSlots is needed because the fake's slots are not
// marked scriptable.
void TestDesktopNotificationService::init()
{
    m_server = new FakeNotificationServer;
    QDBusConnection service = m_bus.connect(QStringLiteral("server"));
    m_serverConnection = service.name();
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(kPath, m_server, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(kService));
}

// Connections go first, so that no call can still be dispatched to the server object while it is
// deleted.
void TestDesktopNotificationService::cleanup()
{
    m_bus.disconnectAll();
    delete m_server;
    m_server = nullptr;
}

// Broadcasts a signal from the server's own connection, so it looks like one from the real
// notifications service. A failed QVERIFY returns from this helper only; the calling test goes on,
// though it is marked as failed.
void TestDesktopNotificationService::sendSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
    signal.setArguments(arguments);
    QVERIFY(QDBusConnection(m_serverConnection).send(signal));
}

// Before initialize, each call must finish without showing or closing anything, and must not be
// queued for later.
void TestDesktopNotificationService::showsNothingBeforeInitialize()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    FreedesktopToastFacility facility(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService service(facility, preferences, scheduler);

    auto message = started(service.showMessageNotification(heapText("hi"), heapText("c1"), heapText("Chat")));
    auto call = started(service.showIncomingCallNotification(heapText("Ann"), true, heapText("call:1")));
    auto cancel = started(service.cancelCallNotification());
    // Checked without waiting: the three calls have to complete synchronously, as there is no
    // server exchange to wait for.
    QVERIFY(message->has_value() && call->has_value() && cancel->has_value());

    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());
    QVERIFY(service.isInitialized());
    auto again = started(service.initialize());
    // The second initialize also completes at once, and the capability count stays at 1.
    QVERIFY(again->has_value());
    QCOMPARE(m_server->capabilityCalls, 1);
    // The server hears the first toast shown after initialisation, and only that.
    auto after = started(service.showMessageNotification(heapText("hi"), heapText("c1"), heapText("After")));
    // Messages from one connection arrive in order, so a toast or close sent earlier would have
    // been recorded before "After". Waiting for this one toast is therefore enough to prove that
    // the earlier calls sent nothing.
    QTRY_VERIFY(after->has_value());
    QCOMPARE(m_server->shown.size(), 1);
    QCOMPARE(m_server->shown.constFirst().summary, QStringLiteral("After"));
    QVERIFY(m_server->closed.isEmpty());
}

void TestDesktopNotificationService::messageToastCarriesItsTextsInOrder()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    // The padding is deliberate: the server must see "Tovik" without the spaces.
    lanmere::testing::storeCachedSystemName(preferences, heapText("  Tovik  "));
    FreedesktopToastFacility facility(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService service(facility, preferences, scheduler);
    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());
    QVERIFY(service.isInitialized());

    // Called body, payload, title — as the chat list calls it.
    auto shown = started(service.showMessageNotification(heapText("Bob: 1 < 2 && 3 > 2"), heapText("chat-7"),
                                                         heapText("Team <A&B>")));
    QTRY_VERIFY(shown->has_value());
    QCOMPARE(m_server->shown.size(), 1);
    const Shown &toast = m_server->shown.constFirst();
    QCOMPARE(toast.summary, QStringLiteral("Team <A&B>")); // summaries are plain
    // Every <, > and & of the body is escaped, since a server with "body-markup" would otherwise
    // read them as tags or entities.
    QCOMPARE(toast.body, QStringLiteral("Bob: 1 &lt; 2 &amp;&amp; 3 &gt; 2"));
    QCOMPARE(toast.appName, QStringLiteral("Tovik"));
    // The key "default" stands for a click on the toast itself; its label is empty.
    QCOMPARE(toast.actions, (QStringList{QStringLiteral("default"), QString()}));
    QCOMPARE(toast.replacesId, 0u);

    // A server that shows bodies as plain text gets them as they are.
    m_server->capabilities = {QStringLiteral("body")};
    // Capabilities are asked for during initialisation, so the shortened list takes effect only
    // for a newly initialised facility and service.
    FreedesktopToastFacility plainFacility(m_bus.connect(QStringLiteral("plain")));
    DesktopNotificationService plain(plainFacility, preferences, scheduler);
    auto plainReady = started(plain.initialize());
    QTRY_VERIFY(plainReady->has_value());
    auto plainShown = started(plain.showMessageNotification(heapText("a <b>"), heapText("c"), heapText("t")));
    QTRY_VERIFY(plainShown->has_value());
    QCOMPARE(m_server->shown.constLast().body, QStringLiteral("a <b>"));
}

// The rows fit an id made of the last five digits of the clock's milliseconds. 1765000000000 and
// 1765000100000 both end in 00000 and so collide, while 12345 and 12346 differ. The first row also
// makes sure that an id of 0 counts as a real id and not as "no toast".
void TestDesktopNotificationService::messageIdComesFromTheClock_data()
{
    QTest::addColumn<qint64>("firstMs");
    QTest::addColumn<qint64>("secondMs");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("ends in 00000: id 0, same id 100 s later") << qint64(1'765'000'000'000) << qint64(1'765'000'100'000) << true;
    QTest::newRow("same millisecond") << qint64(1'765'000'012'345) << qint64(1'765'000'012'345) << true;
    QTest::newRow("one millisecond apart") << qint64(1'765'000'012'345) << qint64(1'765'000'012'346) << false;
}

// Shows two toasts at scripted times and reads from the second Notify whether they shared an id.
// Text, payload and title all differ, so only the clock can make them collide.
void TestDesktopNotificationService::messageIdComesFromTheClock()
{
    QFETCH(qint64, firstMs);
    QFETCH(qint64, secondMs);
    QFETCH(bool, replaces);
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    FreedesktopToastFacility facility(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService service(facility, preferences, scheduler);
    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());

    using namespace std::chrono;
    scheduler.setNow(lanmere::Scheduler::TimePoint(milliseconds(firstMs)));
    auto first = started(service.showMessageNotification(heapText("one"), heapText("c1"), heapText("A")));
    // The second toast can name the first only when the server's answer with its id has come back,
    // so this wait must stay before the next call.
    QTRY_VERIFY(first->has_value());
    scheduler.setNow(lanmere::Scheduler::TimePoint(milliseconds(secondMs)));
    auto second = started(service.showMessageNotification(heapText("two"), heapText("c2"), heapText("B")));
    QTRY_VERIFY(second->has_value());

    QCOMPARE(m_server->shown.size(), 2);
    const uint firstServerId = m_server->shown.at(0).serverId;
    // On a collision the second call carries the first toast's server id, 41 here; otherwise it
    // carries 0.
    QCOMPARE(m_server->shown.at(1).replacesId, replaces ? firstServerId : 0u);
}

// Incoming-call toasts share one place: a second call overwrites the first even though caller,
// kind and payload differ, and cancelling clears that place.
void TestDesktopNotificationService::callToastReplacesAndCancels()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    FreedesktopToastFacility facility(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService service(facility, preferences, scheduler);
    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());

    auto video = started(service.showIncomingCallNotification(heapText("Ann"), true, heapText("call:1")));
    QTRY_VERIFY(video->has_value());
    auto voice = started(service.showIncomingCallNotification(heapText("Bo"), false, heapText("call:2")));
    QTRY_VERIFY(voice->has_value());
    QCOMPARE(m_server->shown.size(), 2);
    // The flag selects the title: true gives the video title, false the voice title. The body is
    // built from the caller's name alike for both.
    QCOMPARE(m_server->shown.at(0).summary, QStringLiteral("视频来电"));
    QCOMPARE(m_server->shown.at(0).body, QStringLiteral("Ann 正在呼叫您"));
    QCOMPARE(m_server->shown.at(1).summary, QStringLiteral("语音来电"));
    QCOMPARE(m_server->shown.at(1).body, QStringLiteral("Bo 正在呼叫您"));
    const uint callServerId = m_server->shown.at(0).serverId;
    QCOMPARE(m_server->shown.at(1).replacesId, callServerId);

    auto cancelled = started(service.cancelCallNotification());
    QTRY_VERIFY(cancelled->has_value());
    // Both toasts had the same server id, so a single close request is enough.
    QCOMPARE(m_server->closed, QList<uint>{callServerId});
    // Gone: a later call toast is a new one, and a second cancel closes nothing.
    auto again = started(service.cancelCallNotification());
    QTRY_VERIFY(again->has_value());
    QCOMPARE(m_server->closed.size(), 1);
    auto next = started(service.showIncomingCallNotification(heapText("Cy"), false, heapText("call:3")));
    QTRY_VERIFY(next->has_value());
    QCOMPARE(m_server->shown.constLast().replacesId, 0u);
}

// Follows a click back from server id to payload, including the clicks that must be dropped.
void TestDesktopNotificationService::clickGivesThePayload()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    // Kept in a variable because the flush below has to use the same connection as the facility;
    // only then do the signals and the ping reply share one ordered stream.
    const QDBusConnection client = m_bus.connect(QStringLiteral("client"));
    FreedesktopToastFacility facility(client);
    DesktopNotificationService service(facility, preferences, scheduler);
    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());
    auto shown = started(service.showMessageNotification(heapText("hi"), heapText("chat-9"), heapText("A")));
    QTRY_VERIFY(shown->has_value());
    const uint serverId = m_server->shown.constFirst().serverId;
    // A round trip to the server: every signal it sent before has then reached the client.
    const auto deliverSignals = [&client] {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        // The blocking call returns once the reply is in, and signals sent earlier arrived ahead
        // of it. They are then still queued for this thread, which is why processEvents has to
        // follow.
        QCOMPARE(QDBusConnection(client).call(ping).type(), QDBusMessage::ReplyMessage);
        QCoreApplication::processEvents();
    };

    // No callback yet: a click does nothing (and nothing breaks).
    sendSignal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
    // Flushed before the callback is set; otherwise this early click could arrive afterwards and
    // add a second tap.
    deliverSignals();
    QList<std::optional<QString>> taps;
    service.onNotificationTap = [&taps](std::optional<QString> payload) { taps.append(payload); };
    // Another action, and an id that is not ours, are ignored; the click on ours arrives.
    sendSignal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("other")});
    sendSignal(QStringLiteral("ActionInvoked"), {serverId + 100, QStringLiteral("default")});
    sendSignal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
    deliverSignals();
    // A single entry proves that the two foreign signals were dropped, since they were sent ahead
    // of the matching one.
    QCOMPARE(taps, (QList<std::optional<QString>>{QStringLiteral("chat-9")}));

    // Once the server closed it, the toast no longer answers.
    sendSignal(QStringLiteral("NotificationClosed"), {serverId, uint(2)});
    // The same id and action gave a tap a moment ago, so the unchanged count comes from the
    // closing alone.
    sendSignal(QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
    deliverSignals();
    QCOMPARE(taps.size(), 1);
}

// Covers three ways of having no usable server: one that stays silent, none on the bus, and no bus
// connection. Each time initialize must finish and leave the service uninitialised.
void TestDesktopNotificationService::withoutServerOrBusNothingShows()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    // A server that never answers: initialisation gives up at the limit.
    m_server->holdCalls = true;
    // The shortened limit keeps the test quick; the elapsed time is checked against a far looser
    // bound so that a slow machine does not fail it.
    FreedesktopToastFacility hung(m_bus.connect(QStringLiteral("hung")), std::chrono::milliseconds(200));
    DesktopNotificationService hungService(hung, preferences, scheduler);
    QElapsedTimer clock;
    clock.start();
    auto hungReady = started(hungService.initialize());
    QTRY_VERIFY(hungReady->has_value());
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!hungService.isInitialized());

    // No server on the bus at all, and no bus.
    QDBusConnection::disconnectFromBus(m_serverConnection);
    FreedesktopToastFacility absent(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService absentService(absent, preferences, scheduler);
    auto absentReady = started(absentService.initialize());
    QTRY_VERIFY(absentReady->has_value());
    QVERIFY(!absentService.isInitialized());
    // No connection was registered under this name, so Qt gives a disconnected object. There is
    // nothing to wait for, and initialize must complete at once.
    FreedesktopToastFacility noBus(QDBusConnection(QStringLiteral("no-such-connection")));
    DesktopNotificationService noBusService(noBus, preferences, scheduler);
    auto noBusReady = started(noBusService.initialize());
    QVERIFY(noBusReady->has_value());
    QVERIFY(!noBusService.isInitialized());

    auto shown = started(absentService.showMessageNotification(heapText("a"), heapText("b"), heapText("c")));
    // After a failed initialize, showing a toast ends immediately, just as it does before any
    // initialize.
    QVERIFY(shown->has_value());
    QVERIFY(m_server->shown.isEmpty());
}

// A cached name of nothing but spaces counts as missing, so the built-in name is sent. A call
// toast is used here, which checks the application name for that kind as well.
void TestDesktopNotificationService::blankCachedNameGivesProductName()
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    lanmere::testing::storeCachedSystemName(preferences, heapText("   "));
    FreedesktopToastFacility facility(m_bus.connect(QStringLiteral("client")));
    DesktopNotificationService service(facility, preferences, scheduler);
    auto ready = started(service.initialize());
    QTRY_VERIFY(ready->has_value());
    auto shown = started(service.showIncomingCallNotification(heapText("Ann"), false, heapText("call:1")));
    QTRY_VERIFY(shown->has_value());
    QCOMPARE(m_server->shown.constFirst().appName, QStringLiteral("Lanmere"));
}

// The test class and the fake are declared in a .cpp file, so the generated moc code has to be
// included at its end.
QTEST_MAIN(TestDesktopNotificationService)
#include "tst_desktop_notification_service.moc"
