#include <QCoreApplication>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

#include "core/ui/frame_clock.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray kScene = R"(
import QtQuick
Rectangle { color: "white" }
)";

// The window draws the frame it was asked for, now rather than on the platform's update timer.
void drawFrame(QQuickWindow &window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

} // namespace

// "After the next frame" over a real window: the frame runs the work once, a limit runs it
// when no frame comes, whichever is first wins, and nothing runs for a context that has gone.
class TestFrameClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnceAfterTheNextFrame();
    void aLimitRunsItWithoutAFrame_data();
    void aLimitRunsItWithoutAFrame();
    void theFrameEndsTheLimit();
    void nothingRunsForAContextThatHasGone_data();
    void nothingRunsForAContextThatHasGone();
    void theContainerHasTheWindowClock();
};

void TestFrameClock::runsOnceAfterTheNextFrame()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kScene));
    WindowFrameClock clock(screen.clock);
    QObject context;
    int runs = 0;
    clock.afterNextFrame(&screen.window(), &context, [&runs] { ++runs; });
    QCOMPARE(runs, 0); // never inside the call
    drawFrame(screen.window());
    screen.settle();
    QCOMPARE(runs, 1);
    drawFrame(screen.window());
    screen.settle();
    QCOMPARE(runs, 1);
}

void TestFrameClock::aLimitRunsItWithoutAFrame_data()
{
    QTest::addColumn<bool>("withWindow");
    QTest::newRow("a hidden window") << true;
    QTest::newRow("no window") << false;
}

void TestFrameClock::aLimitRunsItWithoutAFrame()
{
    QFETCH(bool, withWindow);
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kScene));
    screen.window().hide();
    screen.settle();
    WindowFrameClock clock(screen.clock);
    QObject context;
    int runs = 0;
    clock.afterNextFrame(withWindow ? &screen.window() : nullptr, &context, [&runs] { ++runs; }, 500ms);
    screen.settle();
    screen.clock.advance(499ms);
    QCOMPARE(runs, 0);
    screen.clock.advance(1ms);
    QCOMPARE(runs, 1);
    // Shown again, its frames do not run it a second time.
    screen.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window()));
    drawFrame(screen.window());
    screen.settle();
    QCOMPARE(runs, 1);

    // Without a limit, only a frame could run it.
    clock.afterNextFrame(nullptr, &context, [&runs] { ++runs; });
    screen.clock.advance(10s);
    QCOMPARE(runs, 1);
}

void TestFrameClock::theFrameEndsTheLimit()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kScene));
    WindowFrameClock clock(screen.clock);
    QObject context;
    int runs = 0;
    const int timersBefore = screen.clock.pendingCount();
    clock.afterNextFrame(&screen.window(), &context, [&runs] { ++runs; }, 500ms);
    QCOMPARE(screen.clock.pendingCount(), timersBefore + 1);
    drawFrame(screen.window());
    screen.settle();
    QCOMPARE(runs, 1);
    QCOMPARE(screen.clock.pendingCount(), timersBefore);
    screen.clock.advance(1s);
    QCOMPARE(runs, 1);
}

void TestFrameClock::nothingRunsForAContextThatHasGone_data()
{
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("the frame comes") << true;
    QTest::newRow("the limit passes") << false;
}

void TestFrameClock::nothingRunsForAContextThatHasGone()
{
    QFETCH(bool, byFrame);
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kScene));
    WindowFrameClock clock(screen.clock);
    auto context = std::make_unique<QObject>();
    int runs = 0;
    clock.afterNextFrame(byFrame ? &screen.window() : nullptr, context.get(), [&runs] { ++runs; }, 500ms);
    context.reset();
    if (byFrame) {
        drawFrame(screen.window());
        screen.settle();
    }
    screen.clock.advance(1s);
    QCOMPARE(runs, 0);
}

void TestFrameClock::theContainerHasTheWindowClock()
{
    ScreenFixture screen;
    QVERIFY(dynamic_cast<WindowFrameClock *>(screen.container.read(frameClockProvider).get()));
}

QTEST_MAIN(TestFrameClock)
#include "tst_frame_clock.moc"
