#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest>

#include "core/platform/freedesktop_keep_awake.h"
#include "support/private_session_bus.h"

using namespace lanmere;

namespace {

// The freedesktop screen saver as a desktop offers it: hands out cookies and notes releases.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList inhibits; // "application: reason"
    QList<uint> released;
    uint nextCookie = 41;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        inhibits.append(application + QStringLiteral(": ") + reason);
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

} // namespace

// Keeping the screen awake over the session bus, against a screen saver of the test's own.
class TestKeepAwake : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void oneInhibitPerHoldAndItsCookieOnRelease();
    void releasedWhileAskingGivesTheCookieBack();
    void withoutTheServiceItIsUnavailable();
    void withoutABusItDoesNothing();

private:
    FakeScreenSaver *serve();

    testing::PrivateSessionBus m_bus;
    std::unique_ptr<FakeScreenSaver> m_saver;
};

void TestKeepAwake::initTestCase()
{
    const QString problem = m_bus.start();
    if (!problem.isEmpty())
        QSKIP(qPrintable(problem));
}

void TestKeepAwake::cleanup()
{
    m_bus.disconnectAll();
    m_saver.reset();
}

FakeScreenSaver *TestKeepAwake::serve()
{
    m_saver = std::make_unique<FakeScreenSaver>();
    QDBusConnection service = m_bus.connect(QStringLiteral("saver"));
    if (!service.registerObject(FreedesktopKeepAwake::kPath, m_saver.get(), QDBusConnection::ExportAllSlots)
        || !service.registerService(FreedesktopKeepAwake::kService))
        return nullptr;
    return m_saver.get();
}

void TestKeepAwake::oneInhibitPerHoldAndItsCookieOnRelease()
{
    FakeScreenSaver *saver = serve();
    QVERIFY(saver);
    FreedesktopKeepAwake awake(m_bus.connect(QStringLiteral("client")));
    QSignalSpy settled(&awake, &FreedesktopKeepAwake::settled);
    awake.enable();
    awake.enable(); // one hold, asked once
    QVERIFY(settled.wait());
    QVERIFY(awake.isHeld());
    QCOMPARE(saver->inhibits, QStringList{"Lanmere: 通话中"});
    awake.enable();
    awake.disable();
    QTRY_COMPARE(saver->released, QList<uint>{42});
    awake.disable(); // nothing held: nothing sent
    awake.enable();
    QVERIFY(settled.wait());
    QCOMPARE(saver->inhibits.size(), 2);
    QVERIFY(awake.isAvailable());
}

void TestKeepAwake::releasedWhileAskingGivesTheCookieBack()
{
    FakeScreenSaver *saver = serve();
    QVERIFY(saver);
    FreedesktopKeepAwake awake(m_bus.connect(QStringLiteral("client")));
    QSignalSpy settled(&awake, &FreedesktopKeepAwake::settled);
    awake.enable();
    awake.disable();
    QVERIFY(settled.wait());
    QVERIFY(!awake.isHeld());
    QTRY_COMPARE(saver->released, QList<uint>{42});
}

void TestKeepAwake::withoutTheServiceItIsUnavailable()
{
    FreedesktopKeepAwake awake(m_bus.connect(QStringLiteral("client")));
    QSignalSpy settled(&awake, &FreedesktopKeepAwake::settled);
    awake.enable();
    // The bus answers at once that nobody serves the name, often before enable() returns, so
    // the signal may already be in: count it rather than wait for the next one. The call's own
    // limit bounds it either way (with room for a loaded machine).
    QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, FreedesktopKeepAwake::kCallLimitMs + 1500);
    QVERIFY(!awake.isAvailable());
    QVERIFY(!awake.isHeld());
    // Unavailable, it asks no more: nothing is under way to settle.
    awake.enable();
    QCoreApplication::processEvents();
    QCOMPARE(settled.size(), 1);
}

void TestKeepAwake::withoutABusItDoesNothing()
{
    FreedesktopKeepAwake awake{QDBusConnection(QStringLiteral("none"))};
    QSignalSpy settled(&awake, &FreedesktopKeepAwake::settled);
    QVERIFY(!awake.isAvailable());
    awake.enable();
    awake.disable();
    QVERIFY(!awake.isHeld());
    QCOMPARE(settled.size(), 0);
}

QTEST_GUILESS_MAIN(TestKeepAwake)
#include "tst_keep_awake.moc"
