/*
 * Checks the order and timing of the start-up coroutine against fake steps, without any real
 * waiting. Fixture fills a BootstrapSteps with lambdas that log their names, and its
 * ManualScheduler supplies the time; a test hands both to bootstrapApp, moves the clock with
 * advance and compares the log. The result stays empty until the start is over, then tells whether
 * the root view loaded. Work put off until the first frame is apart from the clock and runs when a
 * test calls drawFirstFrame.
 */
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

// Every step as a fake that logs it; discovery takes three seconds of virtual time, the store
// one unless a test says otherwise.
struct Fixture
{
    lanmere::testing::ManualScheduler scheduler;
    QStringList log;
    // Read when the store step runs, so a test may change it after building the fixture but must
    // do so before it calls bootstrapApp.
    std::chrono::milliseconds storeOpening = 1s;
    std::function<void()> firstFrameTask;
    bool rootViewLoads = true;
    BootstrapSteps steps;

    // The lambdas capture this, so a copied Fixture would hold steps that still write to the old
    // one. The coroutine lambdas also reach their capture through the closure after a suspension,
    // so that closure must live until the task ends.
    Fixture()
    {
        steps.openStore = [this]() -> QCoro::Task<> {
            log << "store";
            co_await lanmere::sleepFor(scheduler, storeOpening);
            log << "store set";
        };
        steps.initializeWindow = [this]() -> QCoro::Task<> {
            log << "window";
            co_return;
        };
        steps.initializeToasts = [this]() -> QCoro::Task<> {
            log << "toasts";
            co_return;
        };
        // Only keeps the task, which leaves the moment of the first frame to the test: "tray" and
        // "hotkeys" stay out of the log until drawFirstFrame runs it.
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

    // std::exchange empties the member before the task runs, so a stored task runs once. A second
    // call with nothing newly stored fails at the QVERIFY instead of calling an empty
    // std::function.
    void drawFirstFrame()
    {
        QVERIFY(firstFrameTask);
        std::exchange(firstFrameTask, nullptr)();
    }
};

// The co_return is never reached, but it makes this function a coroutine: the exception is kept in
// the returned task and comes out when that is awaited. Without it the throw would leave the call
// itself.
QCoro::Task<> failing()
{
    throw std::runtime_error("no window manager");
    co_return;
}

// The scheduler is held by reference across the wait, so it must outlive the task.
QCoro::Task<> failingAfter(lanmere::Scheduler &scheduler, std::chrono::milliseconds delay)
{
    co_await lanmere::sleepFor(scheduler, delay);
    throw std::runtime_error("store held by another instance");
}

} // namespace

class TestBootstrapNative : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stepsRunInOrder();
    void rootViewWaitsForTheStore_data();
    void rootViewWaitsForTheStore();
    void failingServicesDoNotStopTheStart_data();
    void failingServicesDoNotStopTheStart();
    void hotkeysDoNotDependOnTheTray();
    void rootViewThatCannotLoadEndsTheStart();
};

void TestBootstrapNative::stepsRunInOrder()
{
    Fixture f;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    // The store starts first and opens while the other steps go on; nothing is drawn while
    // discovery runs.
    QCOMPARE(f.log, (QStringList{"store", "window", "toasts", "after first frame", "discovery"}));
    f.scheduler.advance(1s);
    QCOMPARE(f.log.mid(5), QStringList{"store set"});
    // 1 s and 1999 ms put the clock at 2999 ms, one short of the end of discovery, so the next
    // millisecond has to bring both entries.
    f.scheduler.advance(1999ms);
    QVERIFY(!f.log.contains("root view"));
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.mid(6), (QStringList{"discovered", "root view"}));
    QCOMPARE(*result, std::optional<bool>(true));

    f.drawFirstFrame();
    QCOMPARE(f.log.mid(8), (QStringList{"tray", "hotkeys"}));
    // The queue about 500 ms after the root view, never before.
    f.scheduler.advance(499ms);
    QVERIFY(!f.log.contains("queue"));
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.constLast(), QStringLiteral("queue"));
    f.scheduler.advance(10s);
    QCOMPARE(f.log.count("queue"), 1);
}

// The root view is due at the later of the store and the three seconds of discovery: 0 s and 3 s
// give 3 s, 5 s and 3 s give 5 s.
void TestBootstrapNative::rootViewWaitsForTheStore_data()
{
    QTest::addColumn<std::chrono::milliseconds>("storeOpening");
    QTest::addColumn<std::chrono::milliseconds>("rootViewAt");
    QTest::newRow("store before discovery") << std::chrono::milliseconds(0ms) << std::chrono::milliseconds(3s);
    QTest::newRow("store with discovery") << std::chrono::milliseconds(3s) << std::chrono::milliseconds(3s);
    QTest::newRow("store after discovery") << std::chrono::milliseconds(5s) << std::chrono::milliseconds(5s);
}

void TestBootstrapNative::rootViewWaitsForTheStore()
{
    QFETCH(std::chrono::milliseconds, storeOpening);
    QFETCH(std::chrono::milliseconds, rootViewAt);
    Fixture f;
    f.storeOpening = storeOpening;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    QCOMPARE(f.log.constFirst(), QStringLiteral("store"));
    f.scheduler.advance(rootViewAt - 1ms);
    QVERIFY(!f.log.contains("root view"));
    QVERIFY(!result->has_value());
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.constLast(), QStringLiteral("root view"));
    // indexOf gives -1 for a missing entry, which would pass the comparison on the next line, so
    // its presence is checked first.
    QVERIFY(f.log.indexOf("store set") >= 0);
    QVERIFY(f.log.indexOf("store set") < f.log.indexOf("root view"));
    QCOMPARE(*result, std::optional<bool>(true));
    // The queue counts from the root view, not from the start.
    f.scheduler.advance(499ms);
    QVERIFY(!f.log.contains("queue"));
    f.scheduler.advance(1ms);
    QCOMPARE(f.log.constLast(), QStringLiteral("queue"));
}

// The first row's lambda is no coroutine, so its exception leaves the call before there is a task
// to await. The second returns a task that already holds the exception, and the third one that
// fails only after a wait.
void TestBootstrapNative::failingServicesDoNotStopTheStart_data()
{
    using StoreStep = std::function<QCoro::Task<>(lanmere::Scheduler &)>;
    QTest::addColumn<StoreStep>("store");
    QTest::addColumn<std::chrono::milliseconds>("storeFailsAt");
    QTest::newRow("store step throws")
        << StoreStep([](lanmere::Scheduler &) -> QCoro::Task<> { throw std::runtime_error("disk full"); })
        << std::chrono::milliseconds(0ms);
    QTest::newRow("store task throws") << StoreStep([](lanmere::Scheduler &) { return failing(); })
                                       << std::chrono::milliseconds(0ms);
    QTest::newRow("store task throws late")
        << StoreStep([](lanmere::Scheduler &scheduler) { return failingAfter(scheduler, 5s); })
        << std::chrono::milliseconds(5s);
}

// The replaced steps do not log, so just the remaining fakes show up. Discovery fails at once and
// the root view hangs on the store alone: in the late row it comes at 5 s and the queue at 5.5 s.
// No frame is drawn, hence no tray or hotkeys.
void TestBootstrapNative::failingServicesDoNotStopTheStart()
{
    using StoreStep = std::function<QCoro::Task<>(lanmere::Scheduler &)>;
    QFETCH(StoreStep, store);
    QFETCH(std::chrono::milliseconds, storeFailsAt);
    Fixture f;
    f.steps.openStore = [store, &f] { return store(f.scheduler); };
    f.steps.initializeWindow = &failing;
    f.steps.initializeToasts = &failing;
    f.steps.discoverServer = &failing;
    auto result = started(lanmere::bootstrapApp(f.steps, f.scheduler));
    f.scheduler.advance(storeFailsAt);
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
    // Both services are initialized from this one task. The tray finds its facility unavailable
    // and stays uninitialized, and the hotkeys must still register.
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

// A root view that reports false still finishes the start, so the result holds false rather than
// nothing. The 10 s go far past the 500 ms after which the queue would have come.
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
