/*
 * Runs PortalColorScheme against a fake settings portal on a private session bus and checks what
 * decides whether dark is preferred: the palette until the portal answers, then that answer, then
 * later change signals. init() serves a fresh portal for each test, and the test opens a client
 * connection of its own, so calls and signals travel over the bus. Their effects arrive through
 * the event loop, which is why the tests poll, or make a round trip before they claim that nothing
 * changed.
 */
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

#include "core/platform/portal_color_scheme.h"
#include "support/log_capture.h"
#include "support/private_session_bus.h"

using lanmere::PortalColorScheme;

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The settings portal as a desktop offers it, on a private bus. Answers Read at once with
// `answer` (wrapped twice, as the real portal does), or holds the call when `holdReads`.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QVariant answer;
    bool holdReads = false;
    QDBusMessage heldRead;
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // Counted before the arguments are checked, so a rejected Read raises the count too.
        ++reads;
        // Another group or key gets an error reply, so a client that asks for the wrong setting
        // cannot pass by receiving the answer.
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        if (holdReads) {
            // Tells QtDBus not to send the returned value as the reply. The message is kept
            // because a test needs it later to build the answer itself.
            setDelayedReply(true);
            heldRead = message();
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(answer)));
    }
};

} // namespace

class TestPortalColorScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void portalAnswerDecides_data();
    void portalAnswerDecides();
    void changeSignalIsFollowedAndOutranksALateAnswer();
    void withoutPortalThePaletteDecides();

private:
    void sendSetting(const QString &key, const QVariant &value);

    lanmere::testing::PrivateSessionBus m_bus;
    FakePortal *m_portal = nullptr;
    // Only the name is kept: QDBusConnection(name) gives the same connection again, to send from
    // it or to disconnect it.
    QString m_serviceConnection;
};

void TestPortalColorScheme::initTestCase()
{
    const QString problem = m_bus.start();
    // QSKIP here leaves out all test functions of the class, so a machine that cannot start a bus
    // reports a skip instead of failures.
    if (!problem.isEmpty())
        QSKIP(qPrintable(problem));
}

void TestPortalColorScheme::init()
{
    m_portal = new FakePortal;
    QDBusConnection service = m_bus.connect(QStringLiteral("portal"));
    m_serviceConnection = service.name();
    QVERIFY(service.isConnected());
    // The object is registered before the name is taken, so a client that finds the service can
    // already call it.
    QVERIFY(service.registerObject(kPath, m_portal, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(kService));
}

void TestPortalColorScheme::cleanup()
{
    // The connections go first, so no call can reach the portal once it is deleted. The palette is
    // reset because the application outlives each test, and a dark one left behind would break the
    // tests that expect light.
    m_bus.disconnectAll();
    delete m_portal;
    m_portal = nullptr;
    QGuiApplication::setPalette(QPalette());
}

void TestPortalColorScheme::sendSetting(const QString &key, const QVariant &value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    // The value is wrapped once in the signal, whereas Read wraps it twice, so the client has to
    // unwrap the two differently.
    signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(QDBusConnection(m_serviceConnection).send(signal));
}

void TestPortalColorScheme::portalAnswerDecides_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefers dark") << QVariant(uint(1)) << true;
    QTest::newRow("prefers light") << QVariant(uint(2)) << false;
    QTest::newRow("no preference") << QVariant(uint(0)) << false;
    // Text that looks like the number for dark must not be converted; of these rows only the
    // unsigned 1 gives dark.
    QTest::newRow("not a number") << QVariant(QStringLiteral("1")) << false;
}

void TestPortalColorScheme::portalAnswerDecides()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, dark);
    m_portal->answer = answer;
    PortalColorScheme scheme(m_bus.connect(QStringLiteral("client")));
    QSignalSpy changed(&scheme, &PortalColorScheme::changed);
    // Never waits: the palette (light offscreen) answers until the portal does.
    QVERIFY(!scheme.prefersDark());
    QTRY_COMPARE(m_portal->reads, 1);
    // Only a dark answer differs from the light palette, so only then is there a signal to wait
    // for. The read count alone is not enough, as it rises before the client has handled the
    // reply.
    if (dark)
        QTRY_COMPARE(changed.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(scheme.prefersDark(), dark);
    QCOMPARE(changed.size(), dark ? 1 : 0);
}

void TestPortalColorScheme::changeSignalIsFollowedAndOutranksALateAnswer()
{
    // Leaves the Read unanswered until the test replies itself, which fixes the order: the change
    // signal first, the older answer second.
    m_portal->holdReads = true;
    QDBusConnection client = m_bus.connect(QStringLiteral("client"));
    PortalColorScheme scheme(client);
    QSignalSpy changed(&scheme, &PortalColorScheme::changed);
    QTRY_COMPARE(m_portal->reads, 1);

    sendSetting(QStringLiteral("color-scheme"), uint(1));
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(scheme.prefersDark());

    // The read's answer predates the signal: it must not undo it. Another key of the group
    // changes nothing either.
    QDBusMessage late = m_portal->heldRead.createReply(
        QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(2))))));
    // The late answer says 2 while the signal said 1. If it were applied, prefersDark() would turn
    // false and a second change would be counted.
    QVERIFY(QDBusConnection(m_serviceConnection).send(late));
    sendSetting(QStringLiteral("accent-color"), uint(2));
    // A round trip to the portal: everything it sent before has reached the client.
    const QDBusMessage ping = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    QCOMPARE(client.call(ping).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    QVERIFY(scheme.prefersDark());
    QCOMPARE(changed.size(), 1);

    sendSetting(QStringLiteral("color-scheme"), uint(2));
    QTRY_COMPARE(changed.size(), 2);
    QVERIFY(!scheme.prefersDark());
}

void TestPortalColorScheme::withoutPortalThePaletteDecides()
{
    QPalette dark;
    // With a dark window colour the palette answers true, which cannot be mistaken for a plain
    // false default.
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QGuiApplication::setPalette(dark);

    // A bus without the portal: the call fails and the palette keeps deciding.
    QDBusConnection::disconnectFromBus(m_serviceConnection);
    // Capturing starts before the client exists, so the failed call's log line cannot be missed.
    // That line is how the test knows the failure has arrived; prefersDark() is checked on both
    // sides of it.
    lanmere::testing::LogCapture log;
    PortalColorScheme onBus(m_bus.connect(QStringLiteral("client")));
    QVERIFY(onBus.prefersDark());
    QTRY_VERIFY(log.lines().join(u'\n').contains(QLatin1String("ServiceUnknown")));
    QVERIFY(onBus.prefersDark());
    // No bus at all.
    PortalColorScheme offBus(QDBusConnection(QStringLiteral("no-such-connection")));
    QVERIFY(offBus.prefersDark());

    // The desktop switching the palette is heard at once.
    QSignalSpy changed(&offBus, &PortalColorScheme::changed);
    // No waiting follows, so the change has to be handled within this call.
    QGuiApplication::setPalette(QPalette());
    QVERIFY(!offBus.prefersDark());
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(TestPortalColorScheme)
#include "tst_portal_color_scheme.moc"
