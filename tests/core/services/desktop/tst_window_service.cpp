/*
 * Drives the window service from start to close over a fake window, in-memory preferences and a
 * clock that moves only when a test advances it. Stored placement flows in through initialize(),
 * which hands the window its options, places it and shows it. The user's moves and resizes flow
 * back to the preferences after a quiet half second, or at once on close. A window must be
 * attached before initialize() for any of this to happen. The fake logs calls by name, so the
 * tests compare their order as well as their effect.
 */
#include <QtTest>

#include <cmath>

#include "core/services/desktop/window_service.h"
#include "support/cached_system_name.h"
#include "support/fake_window_facility.h"
#include "support/heap_text.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using lanmere::WindowService;
using lanmere::testing::FakeWindowFacility;
using lanmere::testing::InMemoryPreferences;
using lanmere::testing::ManualScheduler;
using lanmere::testing::started;
using namespace std::chrono_literals;

namespace {

struct Fixture
{
    ManualScheduler scheduler;
    InMemoryPreferences preferences;
    FakeWindowFacility window;
    WindowService service{preferences, scheduler};

    // Only attaches the window. Tests fill the preferences and set up the fake between this and
    // initialize(), which is when the service reads them.
    Fixture() { service.attachWindow(&window); }

    void initialize()
    {
        // Expects the task to have ended by the time started() returns, which holds while the fake
        // window is ready at once. A test that sets readyAtOnce to false has to start the task
        // itself.
        auto ended = started(service.initialize());
        QVERIFY(ended->has_value());
    }
};

using Stored = QList<QPair<QString, double>>;

} // namespace

class TestWindowService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartIsCentredAtDefaultSize_data();
    void firstStartIsCentredAtDefaultSize();
    void storedPlacementIsCheckedAgainstTheScreens_data();
    void storedPlacementIsCheckedAgainstTheScreens();
    void maximizedAtCloseRestoresLastNormalPlacement();
    void burstOfMovesSavesOnce();
    void secondInitializeDoesNothing();
    void fallbackShowsCentredWhenNeverReady();
    void trayHidesAndRestores();
    void sidebarWidth();
};

void TestWindowService::firstStartIsCentredAtDefaultSize_data()
{
    QTest::addColumn<QString>("cachedName");
    QTest::addColumn<QString>("title");
    QTest::newRow("no cached settings") << QString() << QStringLiteral("Lanmere");
    // Only the outer spaces are trimmed; the one inside the name stays.
    QTest::newRow("cached name") << QStringLiteral("  Tovik 即时通讯 ") << QStringLiteral("Tovik 即时通讯");
    QTest::newRow("blank cached name") << QStringLiteral("   ") << QStringLiteral("Lanmere");
}

void TestWindowService::firstStartIsCentredAtDefaultSize()
{
    QFETCH(QString, cachedName);
    QFETCH(QString, title);
    Fixture f;
    if (!cachedName.isNull())
        lanmere::testing::storeCachedSystemName(f.preferences, cachedName);
    f.initialize();
    QVERIFY(f.service.isInitialized());
    QCOMPARE(f.window.options->size, QSize(1200, 800));
    QCOMPARE(f.window.options->minimumSize, QSize(800, 600));
    QVERIFY(f.window.options->centered);
    QVERIFY(!f.window.options->skipTaskbar);
    QCOMPARE(f.window.options->title, title);
    // Placement comes before the show, so the window does not appear in one spot and then jump to
    // another.
    QCOMPARE(f.window.calls, (QStringList{"options", "center", "show", "focus"}));
    QVERIFY(!f.window.maximized);
    // Nothing is written by merely starting.
    QCOMPARE(f.preferences.writtenKeys.size(), cachedName.isNull() ? 0 : 1);
}

void TestWindowService::storedPlacementIsCheckedAgainstTheScreens_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    // The calls between the options and the show; the options centre the window when the
    // stored position is incomplete.
    QTest::addColumn<QStringList>("placement");

    const QList<QRect> one{QRect(0, 0, 1920, 1080)};
    // The left display covers x from -1280 to -1, so -60 lies inside it and needs no tolerance.
    const QList<QRect> two{QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1920, 1080)};
    // On a single screen starting at 0, offsets of -40 and -50 are accepted and -60 is not, so a
    // window may hang at least 50 but less than 60 pixels past the left or top edge.
    QTest::newRow("x -40 within the tolerance") << Stored{{"window_x", -40}, {"window_y", 100}} << one
                                                << QStringList{"move -40,100"};
    QTest::newRow("y -50 within the tolerance") << Stored{{"window_x", 10}, {"window_y", -50}} << one
                                                << QStringList{"move 10,-50"};
    QTest::newRow("x -60 beyond it") << Stored{{"window_x", -60}, {"window_y", 100}} << one
                                     << QStringList{"center"};
    QTest::newRow("x -60 on a display to the left") << Stored{{"window_x", -60}, {"window_y", 100}} << two
                                                    << QStringList{"move -60,100"};
    // A 1920x1080 screen at the origin covers x 0 to 1919 and y 0 to 1079. So 1920 and 1080 are
    // the first coordinates outside, and the tolerance does not apply on these two sides.
    QTest::newRow("x at the right edge") << Stored{{"window_x", 1920}, {"window_y", 100}} << one
                                         << QStringList{"center"};
    QTest::newRow("y at the bottom edge") << Stored{{"window_x", 10}, {"window_y", 1080}} << one
                                          << QStringList{"center"};
    // Centred by the options alone: no position is set.
    QTest::newRow("only x stored") << Stored{{"window_x", 100}} << one << QStringList{"center"};
    // NaN compares false with every number, so a plain range check can let it through. A pair with
    // such a value must count as no stored position.
    QTest::newRow("x not a number") << Stored{{"window_x", std::nan("")}, {"window_y", 10}} << one
                                    << QStringList{"center"};
    QTest::newRow("y infinite") << Stored{{"window_x", 10}, {"window_y", INFINITY}} << one
                                << QStringList{"center"};
    QTest::newRow("no displays") << Stored{{"window_x", 10}, {"window_y", 10}} << QList<QRect>{}
                                 << QStringList{"center"};
}

void TestWindowService::storedPlacementIsCheckedAgainstTheScreens()
{
    QFETCH(Stored, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QStringList, placement);
    Fixture f;
    for (const auto &[key, value] : stored)
        f.preferences.setDouble(key, value);
    f.window.screens = screens;
    f.initialize();
    // The whole list is compared, so an extra move or a second centring would fail as well as a
    // wrong one.
    QCOMPARE(f.window.calls, (QStringList{"options"} + placement + QStringList{"show", "focus"}));
}

void TestWindowService::maximizedAtCloseRestoresLastNormalPlacement()
{
    // The preferences outlive the inner block, which plays the first run of the application. The
    // service and window of that run are destroyed at its end, so the second run knows only what
    // was stored.
    InMemoryPreferences preferences;
    {
        ManualScheduler scheduler;
        FakeWindowFacility window;
        WindowService service(preferences, scheduler);
        service.attachWindow(&window);
        QVERIFY(started(service.initialize())->has_value());
        window.userResizes(QSize(1000, 700));
        window.userMoves(QPoint(100, 120));
        // Lets the delayed save run, which stores 1000x700 at 100,120 as the normal placement.
        scheduler.advance(500ms);
        // The flag is set before the resize and the move, so the service sees both while maximized
        // and must not take 1920x1080 at 0,0 for the normal placement.
        window.maximized = true;
        window.userResizes(QSize(1920, 1080));
        window.userMoves(QPoint(0, 0));
        window.userCloses();
        // The close saved at once; the pending delayed save is gone.
        QCOMPARE(scheduler.pendingCount(), 0);
    }
    QCOMPARE(preferences.getDouble("window_width"), 1000.0);
    QCOMPARE(preferences.getDouble("window_x"), 100.0);
    QCOMPARE(preferences.getBool("window_maximized"), true);

    ManualScheduler scheduler;
    FakeWindowFacility window;
    WindowService service(preferences, scheduler);
    service.attachWindow(&window);
    QVERIFY(started(service.initialize())->has_value());
    QCOMPARE(window.options->size, QSize(1000, 700));
    QVERIFY(!window.options->centered);
    // The normal position is applied before maximizing, so the window has its old place to return
    // to when the user restores it.
    QCOMPARE(window.calls, (QStringList{"options", "move 100,120", "maximize", "show", "focus"}));
}

void TestWindowService::burstOfMovesSavesOnce()
{
    Fixture f;
    f.initialize();
    const qsizetype before = f.preferences.writtenKeys.size();
    // Each move restarts the 500 ms wait; without that, a save would fall inside the loop. The
    // last move goes to x 90 and the loop ends 100 ms after it. Another 399 ms makes 499 and
    // writes nothing, and 1 ms more reaches 500.
    for (int i = 0; i < 10; ++i) {
        f.window.userMoves(QPoint(10 * i, 20));
        f.scheduler.advance(100ms);
    }
    // 100 ms after the last move: nothing yet.
    QCOMPARE(f.preferences.writtenKeys.size(), before);
    f.scheduler.advance(399ms);
    QCOMPARE(f.preferences.writtenKeys.size(), before);
    f.scheduler.advance(1ms);
    QCOMPARE(f.preferences.writtenKeys.mid(before),
             (QStringList{"window_width", "window_height", "window_x", "window_y", "window_maximized"}));
    QCOMPARE(f.preferences.getDouble("window_x"), 90.0);
    // One save is all: no timer is left running that would write the same five keys again.
    f.scheduler.advance(10s);
    QCOMPARE(f.preferences.writtenKeys.size(), before + 5);

    // A failed save keeps the placement stored before.
    f.preferences.failWrites = true;
    f.window.userMoves(QPoint(500, 500));
    f.scheduler.advance(500ms);
    QCOMPARE(f.preferences.getDouble("window_x"), 90.0);
}

void TestWindowService::secondInitializeDoesNothing()
{
    Fixture f;
    f.initialize();
    const QStringList calls = f.window.calls;
    f.initialize();
    QCOMPARE(f.window.calls, calls);

    // Without a window nothing happens, and nothing is left half done.
    InMemoryPreferences preferences;
    ManualScheduler scheduler;
    WindowService bare(preferences, scheduler);
    QVERIFY(started(bare.initialize())->has_value());
    QVERIFY(!bare.isInitialized());
    // Both calls must cope with having no window. close() normally saves first, but here there is
    // no placement to write.
    bare.restoreFromTray();
    bare.close();
    QVERIFY(preferences.writtenKeys.isEmpty());
}

void TestWindowService::fallbackShowsCentredWhenNeverReady()
{
    Fixture f;
    f.preferences.setDouble("window_x", 30);
    f.preferences.setDouble("window_y", 40);
    // Keeps initialize() waiting after it has sent the options, so only the clock can move things
    // on.
    f.window.readyAtOnce = false;
    auto ended = started(f.service.initialize());
    f.scheduler.advance(4999ms);
    QCOMPARE(f.window.calls, QStringList{"options"});
    // Completes 5000 ms, when the fallback shows the window. It centres and ignores the stored
    // 30,40, and the waiting task is still not finished.
    f.scheduler.advance(1ms);
    QCOMPARE(f.window.calls, (QStringList{"options", "center", "show", "focus"}));
    QVERIFY(!ended->has_value());
    // A late ready step still runs in full.
    f.window.reportReady();
    QTRY_VERIFY(ended->has_value());
    // Skips the four calls already checked. The stored position is used only now, when the window
    // has become ready.
    QCOMPARE(f.window.calls.mid(4), (QStringList{"move 30,40", "show", "focus"}));
    QVERIFY(f.service.isInitialized());

    // Ready in time: the fallback never fires.
    Fixture g;
    g.window.readyAtOnce = false;
    auto inTime = started(g.service.initialize());
    g.scheduler.advance(1s);
    g.window.reportReady();
    QTRY_VERIFY(inTime->has_value());
    // Goes well past the 5 second mark. A fallback left pending would add a second centring, show
    // and focus to the list.
    g.scheduler.advance(10s);
    QCOMPARE(g.window.calls, (QStringList{"options", "center", "show", "focus"}));
}

void TestWindowService::trayHidesAndRestores()
{
    Fixture f;
    f.initialize();
    f.window.calls.clear();
    f.service.minimizeToTray();
    QVERIFY(f.service.isMinimizedToTray());
    QVERIFY(!f.window.visible);
    f.service.restoreFromTray();
    QVERIFY(!f.service.isMinimizedToTray());
    QCOMPARE(f.window.calls, (QStringList{"hide", "show", "focus"}));

    // close saves first.
    f.window.userMoves(QPoint(321, 123));
    QStringList writtenAtClose;
    QObject::connect(&f.window, &FakeWindowFacility::closeRequested, &f.window,
                     [&] { writtenAtClose = f.preferences.writtenKeys; });
    // The clock has not moved since the user's move, so only close() itself can have saved x 321.
    f.service.close();
    QVERIFY(writtenAtClose.contains("window_x"));
    QCOMPARE(f.preferences.getDouble("window_x"), 321.0);
    QCOMPARE(f.window.calls.constLast(), QStringLiteral("close"));
}

void TestWindowService::sidebarWidth()
{
    Fixture f;
    QCOMPARE(f.service.getSidebarWidth(), 320.0);
    // The width is stored right away, with no initialize() and no wait on the scheduler, and keeps
    // its fraction.
    f.service.saveSidebarWidth(280.5);
    QCOMPARE(f.service.getSidebarWidth(), 280.5);
    // An unusable stored number is treated like a missing one and gives the default of 320.
    f.preferences.setDouble("sidebar_width", std::nan(""));
    QCOMPARE(f.service.getSidebarWidth(), 320.0);
}

// With the window faked, no GUI application is needed; sizes, points and rectangles are plain
// QtCore values.
QTEST_GUILESS_MAIN(TestWindowService)
#include "tst_window_service.moc"
