#include <QtTest>

#include <stdexcept>

#include "bootstrap/bootstrap_native.h"
#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/tray_service.h"
#include "core/services/desktop/window_service.h"
#include "support/fake_hotkey_facility.h"
#include "support/fake_tray_facility.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using lanmere::BootstrapSteps;
using lanmere::testing::started;
using namespace std::chrono_literals;

namespace {

// Every step as a fake that logs it; discovery takes three seconds of virtual time.
struct Fixture
{
    lanmere::testing::ManualScheduler scheduler;
    QStringList log;
    std::function<void()> firstFrameTask;
    bool rootViewLoads = true;
    BootstrapSteps steps;

    Fixture()
    {
        steps.openStore = [this] { log << "store"; };
        steps.initializeWindow = [this]() -> QCoro::Task<> {
            log << "window";
            co_return;
        };
        steps.initializeToasts = [this]() -> QCoro::Task<> {
            log << "toasts";
            co_return;
        };
        steps.afterFirstFrame = [this](std::function<void()> task) {
            log << "after first frame";
            firstFrameTask = std::move(task);
        };
        steps.initializeTray = [this] { log << "tray"; };
        steps.initializeHotkeys = [this] { log << "hotkeys"; };
        steps.discoverServer = [this]() -> QCoro::Task<> {
            log << "discovery";
            co_await lanmere::sleepFor(scheduler, 3s);
            log << "discovered";
        };
        steps.startRootView = [this] {
            log << "root view";
            return rootViewLoads;
        };
        steps.initializeOfflineQueue = [this] { log << "queue"; };
    }

    void drawFirstFrame()
    {
        QVERIFY(firstFrameTask);
        std::exchange(firstFrameTask, nullptr)();
    }
};

QCoro::Task<> failing()
{
    throw std::runtime_error("no window manager");
    co_return;
}

} // namespace

class TestBootstrapNative : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stepsRunInOrder();
    void failingServicesDoNotStopTheStart();
    void hotkeysDoNotDependOnTheTray();
    void rootViewThatCannotLoadEndsTheStart();
};

void TestBootstrapNative::stepsRunInOrder()
{
    Fixture f;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    // Nothing is drawn while discovery runs.
    QCOMPARE(f.log, (QStringList{"store", "window", "toasts", "after first frame", "discovery"}));
    f.scheduler.advance(2999ms);
    QVERIFY(!f.log.contains("root view"));
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.mid(5), (QStringList{"discovered", "root view"}));
    QCOMPARE(*result, std::optional<bool>(true));

    f.drawFirstFrame();
    QCOMPARE(f.log.mid(7), (QStringList{"tray", "hotkeys"}));
    // The queue about 500 ms after the root view, never before.
    f.scheduler.advance(499ms);
    QVERIFY(!f.log.contains("queue"));
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.constLast(), QStringLiteral("queue"));
    f.scheduler.advance(10s);
    QCOMPARE(f.log.count("queue"), 1);
}

void TestBootstrapNative::failingServicesDoNotStopTheStart()
{
    Fixture f;
    f.steps.openStore = [] { throw std::runtime_error("disk full"); };
    f.steps.initializeWindow = &failing;
    f.steps.initializeToasts = &failing;
    f.steps.discoverServer = &failing;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    QCOMPARE(*result, std::optional<bool>(true));
    QCOMPARE(f.log, (QStringList{"after first frame", "root view"}));
    f.scheduler.advance(500ms);
    QCOMPARE(f.log.constLast(), QStringLiteral("queue"));
}

void TestBootstrapNative::hotkeysDoNotDependOnTheTray()
{
    // The real tray and hotkey services, the tray with no system tray behind it.
    lanmere::testing::InMemoryPreferences preferences;
    Fixture f;
    lanmere::WindowService window(preferences, f.scheduler);
    lanmere::TrayService tray(preferences, window);
    lanmere::testing::FakeTrayFacility trayFacility;
    trayFacility.available = false;
    tray.attachTray(&trayFacility);
    lanmere::HotkeyService hotkeys;
    lanmere::testing::FakeHotkeyFacility hotkeyFacility;
    hotkeys.attachFacility(&hotkeyFacility);
    f.steps.initializeTray = [&tray] { tray.initialize(); };
    f.steps.initializeHotkeys = [&hotkeys] { hotkeys.initialize(); };

    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    f.scheduler.advance(3s);
    QCOMPARE(*result, std::optional<bool>(true));
    f.drawFirstFrame();
    QVERIFY(!tray.isInitialized());
    QVERIFY(hotkeys.isInitialized());
    QCOMPARE(hotkeyFacility.registered.size(), 6);

    // A tray step that throws leaves the hotkeys to run all the same.
    Fixture g;
    g.steps.initializeTray = [] { throw std::runtime_error("no tray"); };
    auto again = started(lanmere::bootstrapApp(g.steps, g.scheduler));
    g.scheduler.advance(3s);
    g.drawFirstFrame();
    QCOMPARE(g.log.constLast(), QStringLiteral("hotkeys"));
}

void TestBootstrapNative::rootViewThatCannotLoadEndsTheStart()
{
    Fixture f;
    f.rootViewLoads = false;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    f.scheduler.advance(3s);
    QCOMPARE(*result, std::optional<bool>(false));
    f.scheduler.advance(10s);
    QVERIFY(!f.log.contains("queue"));
}

QTEST_GUILESS_MAIN(TestBootstrapNative)
#include "tst_bootstrap_native.moc"
