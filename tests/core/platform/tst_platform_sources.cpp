/*
 * Checks how Qt's network and application states become Connectivity and AppLifecycle values, and
 * that the fakes signal real changes but not repeats. The Qt-backed classes are driven through a
 * static mapping function, an injected source loader or the application's own signal, so the
 * outcome does not depend on the machine's network. The last test checks that a FakePlatform takes
 * over Platform's accessors while it lives and gives them up when it is destroyed.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/platform/qt_app_lifecycle.h"
#include "core/platform/qt_connectivity.h"
#include "support/fake_platform.h"

using lanmere::AppLifecycle;
using lanmere::Connectivity;
using lanmere::Platform;
using lanmere::QtAppLifecycle;
using lanmere::QtConnectivity;
using lanmere::testing::FakeAppLifecycle;
using lanmere::testing::FakeConnectivity;
using lanmere::testing::FakePlatform;
using Kind = Connectivity::Kind;
using State = AppLifecycle::State;
using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

class TestPlatformSources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void connectivityKindFromNetworkInformation_data();
    void connectivityKindFromNetworkInformation();
    void connectivityWithoutBackendCountsAsOnline();
    void connectivityLoadsItsSourceOnFirstUse_data();
    void connectivityLoadsItsSourceOnFirstUse();
    void fakeConnectivitySignalsEachChange();
    void lifecycleFollowsApplicationState();
    void fakeLifecycleSignalsEachChange();
    void fakePlatformIsInstalledForItsLifetime();
};

void TestPlatformSources::initTestCase()
{
    // Has to run before anything touches the real preferences or secure store, so that they
    // resolve to Qt's test locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPlatformSources::connectivityKindFromNetworkInformation_data()
{
    QTest::addColumn<Reachability>("reachability");
    QTest::addColumn<Medium>("medium");
    QTest::addColumn<Kind>("kind");
    // Reachability is looked at before the medium: Disconnected gives None even while the medium
    // still says WiFi.
    QTest::newRow("disconnected wifi") << Reachability::Disconnected << Medium::WiFi << Kind::None;
    QTest::newRow("disconnected unknown") << Reachability::Disconnected << Medium::Unknown << Kind::None;
    // Only Disconnected counts as offline. Unknown, Local and Site still give a kind, and the
    // medium chooses which: Local with Ethernet gives Ethernet, while an Unknown medium gives
    // Other.
    QTest::newRow("unknown is online") << Reachability::Unknown << Medium::Unknown << Kind::Other;
    QTest::newRow("local network only") << Reachability::Local << Medium::Ethernet << Kind::Ethernet;
    QTest::newRow("site") << Reachability::Site << Medium::WiFi << Kind::Wifi;
    QTest::newRow("online cellular") << Reachability::Online << Medium::Cellular << Kind::Mobile;
    QTest::newRow("online bluetooth") << Reachability::Online << Medium::Bluetooth << Kind::Bluetooth;
    QTest::newRow("online, medium unknown") << Reachability::Online << Medium::Unknown << Kind::Other;
}

void TestPlatformSources::connectivityKindFromNetworkInformation()
{
    QFETCH(Reachability, reachability);
    QFETCH(Medium, medium);
    QFETCH(Kind, kind);
    QCOMPARE(QtConnectivity::kindFrom(reachability, medium), kind);
}

void TestPlatformSources::connectivityWithoutBackendCountsAsOnline()
{
    // A loader that returns null stands for a system with no network information. That must read
    // as online with kind Other, or such a system would be treated as offline for good.
    QtConnectivity connectivity([]() -> QNetworkInformation * { return nullptr; }, nullptr);
    QVERIFY(connectivity.isOnline());
    QCOMPARE(connectivity.kind(), Kind::Other);
}

void TestPlatformSources::connectivityLoadsItsSourceOnFirstUse_data()
{
    QTest::addColumn<bool>("byReading");
    // One row for each way of first use: true reads isOnline(), false only connects to changed.
    QTest::newRow("a reading") << true;
    QTest::newRow("a subscription") << false;
}

void TestPlatformSources::connectivityLoadsItsSourceOnFirstUse()
{
    QFETCH(bool, byReading);
    int loads = 0;
    // The loader counts its calls, which shows when the source is asked for. Its null result must
    // be remembered as well: a retry on the next use would raise loads to 2.
    QtConnectivity connectivity(
        [&loads]() -> QNetworkInformation * {
            ++loads;
            return nullptr;
        },
        nullptr);
    QObject receiver;
    // Connecting to an unrelated signal of the same object must not load the source; only a
    // connection to changed may.
    QObject::connect(&connectivity, &QObject::objectNameChanged, &receiver, [] {});
    QCOMPARE(loads, 0); // built, and watched for something else
    if (byReading) {
        QVERIFY(connectivity.isOnline());
        QCOMPARE(loads, 1);
    } else {
        // A subscription loads from the event loop, not while its subscriber is being made.
        QObject::connect(&connectivity, &Connectivity::changed, &receiver, [] {});
        QCOMPARE(loads, 0);
        QTRY_COMPARE(loads, 1);
    }
    // A second subscription and another reading after the first use. Running the event loop gives
    // any queued load its chance, and the count must still be 1.
    QObject::connect(&connectivity, &Connectivity::changed, &receiver, [] {});
    QCOMPARE(connectivity.kind(), Kind::Other);
    QCoreApplication::processEvents();
    QCOMPARE(loads, 1);
}

void TestPlatformSources::fakeConnectivitySignalsEachChange()
{
    FakeConnectivity connectivity;
    QSignalSpy changes(&connectivity, &Connectivity::changed);
    connectivity.setKind(Kind::Wifi); // no change
    connectivity.setKind(Kind::Ethernet); // another network, still online
    connectivity.setKind(Kind::None);
    QVERIFY(!connectivity.isOnline());
    // The repeated None is silent. Of the five calls three change the kind, to Ethernet, None and
    // Mobile, which are the three signals checked below.
    connectivity.setKind(Kind::None);
    connectivity.setKind(Kind::Mobile);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(0).at(0).value<Kind>(), Kind::Ethernet);
    QCOMPARE(changes.at(1).at(0).value<Kind>(), Kind::None);
    QCOMPARE(changes.at(2).at(0).value<Kind>(), Kind::Mobile);
    QVERIFY(connectivity.isOnline());
}

void TestPlatformSources::lifecycleFollowsApplicationState()
{
    // The starting state is taken from the application as it is now, not from a fixed default.
    QtAppLifecycle lifecycle;
    QCOMPARE(lifecycle.state(), QtAppLifecycle::stateFrom(QGuiApplication::applicationState()));

    // Focus drives the application state on a desktop.
    QWindow window;
    window.show();
    window.requestActivate();
    // Waiting for Resumed before the spy is made keeps the window's own activation out of the
    // changes counted below.
    QTRY_COMPARE(lifecycle.state(), State::Resumed);

    // The states a platform reports besides focus, as the application passes them on.
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    auto *application = qGuiApp;
    // Emitting the signal by hand reaches states that a desktop may not produce. The second Hidden
    // is swallowed, so five emissions give four changes: Hidden, Paused, Inactive and Resumed.
    Q_EMIT application->applicationStateChanged(Qt::ApplicationHidden);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationHidden);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationSuspended);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes.at(0).at(0).value<State>(), State::Hidden);
    QCOMPARE(changes.at(1).at(0).value<State>(), State::Paused);
    QCOMPARE(changes.at(2).at(0).value<State>(), State::Inactive);
    QCOMPARE(changes.at(3).at(0).value<State>(), State::Resumed);
    QCOMPARE(lifecycle.state(), State::Resumed);
}

void TestPlatformSources::fakeLifecycleSignalsEachChange()
{
    FakeAppLifecycle lifecycle;
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    // The fake already starts as Resumed, so this call is silent, and so is the repeated Paused.
    // Five calls leave three signals, with Paused at index 1.
    lifecycle.setState(State::Resumed);
    lifecycle.setState(State::Hidden);
    lifecycle.setState(State::Paused);
    lifecycle.setState(State::Paused);
    lifecycle.setState(State::Resumed);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(1).at(0).value<State>(), State::Paused);
    QCOMPARE(lifecycle.state(), State::Resumed);
}

void TestPlatformSources::fakePlatformIsInstalledForItsLifetime()
{
    // Kept as plain addresses because they outlive the fake: after the inner scope they may be
    // compared but not dereferenced.
    const void *fakePreferences = nullptr;
    const void *fakeSecureStore = nullptr;
    {
        FakePlatform platform;
        fakePreferences = &platform.preferences;
        fakeSecureStore = &platform.secureStore;
        QCOMPARE(&Platform::preferences(), &platform.preferences);
        QCOMPARE(&Platform::secureStore(), &platform.secureStore);
        QCOMPARE(&Platform::connectivity(), &platform.connectivity);
        QCOMPARE(&Platform::appLifecycle(), &platform.appLifecycle);

        // Written through Platform and found in the fake's own folder. The same key is read again
        // after the scope, where it must be absent, so nothing leaked into the real preferences.
        QVERIFY(Platform::preferences().setString(QStringLiteral("app_device_id"), QStringLiteral("d1")));
        QVERIFY(platform.preferences.filePath().startsWith(platform.folder.path()));
        platform.connectivity.setKind(Kind::None);
        QVERIFY(!Platform::connectivity().isOnline());
    }
    // The real ones are back (under the test-mode folders).
    QVERIFY(static_cast<const void *>(&Platform::preferences()) != fakePreferences);
    QVERIFY(static_cast<const void *>(&Platform::secureStore()) != fakeSecureStore);
    QCOMPARE(Platform::preferences().getString(QStringLiteral("app_device_id")), std::nullopt);
    // Repeated calls must give one and the same object, or a connection made through one call
    // would miss changes seen through another.
    QCOMPARE(&Platform::connectivity(), &Platform::connectivity());
}

// The lifecycle test needs a QGuiApplication and a window, so the guiless variant would not do.
QTEST_MAIN(TestPlatformSources)
#include "tst_platform_sources.moc"
