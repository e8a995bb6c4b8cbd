/*
 * Checks ImageViewerDrag on its own, without a window: start(), update() with distances and end()
 * with a speed, then the offset, scale and background that result. setSpringBack() picks the
 * viewer: true gives the message viewer with its animated return, false the file viewer that snaps
 * back. The ManualScheduler stands in for real time, so the spring moves only when a test advances
 * it.
 */
#include <QSignalSpy>
#include <QtTest>

#include "features/chat/widgets/image_preview/image_viewer_drag.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace std::chrono_literals;
using testing::ManualScheduler;

// The drag that dismisses a picture viewer: what closes, what springs back (over 200 ms of the
// scheduler's time) or snaps back, and how the picture and the black follow the offset.
class TestImageViewerDrag : public QObject
{
    Q_OBJECT
private slots:
    void release_data();
    void release();
    void springBackEasesOutOver200ms();
    void aNewDragStopsTheSpring();
    void followsTheOffset_data();
    void followsTheOffset();
};

void TestImageViewerDrag::release_data()
{
    QTest::addColumn<bool>("springBack");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<bool>("closes");

    // Both viewers share the same limits for closing; they differ only in how they return.
    for (const bool spring : {true, false}) {
        const char *viewer = spring ? "message viewer" : "file viewer";
        QTest::addRow("%s: 99 px slow stays", viewer) << spring << 99.0 << 100.0 << false;
        QTest::addRow("%s: 101 px closes", viewer) << spring << 101.0 << 0.0 << true;
        QTest::addRow("%s: upwards alike", viewer) << spring << -101.0 << 0.0 << true;
        QTest::addRow("%s: a 50 px flick at 600 px/s closes", viewer) << spring << 50.0 << 600.0 << true;
        QTest::addRow("%s: a flick upwards", viewer) << spring << -50.0 << -600.0 << true;
        // Both values sit exactly on their limits and the viewer stays, so distance and speed must
        // each be exceeded: more than 100 px or more than 500 px/s.
        QTest::addRow("%s: 100 px exactly at 500 px/s stays", viewer) << spring << 100.0 << 500.0 << false;
    }
}

void TestImageViewerDrag::release()
{
    QFETCH(bool, springBack);
    QFETCH(double, offset);
    QFETCH(double, velocity);
    QFETCH(bool, closes);
    // Built before the drag and destroyed after it, so the spring runs on this clock for its whole
    // life.
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.setSpringBack(springBack);
    QSignalSpy closed(&drag, &ImageViewerDrag::closeRequested);
    drag.start();
    // dragging() is reported only for the message viewer; the file viewer gives false even in the
    // middle of a drag.
    QCOMPARE(drag.dragging(), springBack);
    // Two halves show that update() adds a step and does not set the offset.
    drag.update(offset / 2);
    drag.update(offset / 2);
    QCOMPARE(drag.dragOffset(), offset);
    drag.end(velocity);
    QCOMPARE(closed.count(), closes ? 1 : 0);
    QVERIFY(!drag.dragging());
    if (!closes && !springBack)
        QCOMPARE(drag.dragOffset(), 0.0); // at once
}

void TestImageViewerDrag::springBackEasesOutOver200ms()
{
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.start();
    drag.update(99);
    drag.end(100);
    // end() does not move the picture itself; the first step comes when the clock advances.
    QCOMPARE(drag.dragOffset(), 99.0);
    // With steps of 16 ms the last one within 100 ms falls at 96 ms, hence 96 / 200 below. What is
    // left is 99 x 0.52 cubed, about 13.9 px, under the bound of 14.4.
    clock.advance(100ms);
    // Ease-out cubic at half time: seven eighths of the way back.
    QCOMPARE(drag.dragOffset(), 99.0 * (1 - ImageViewerDrag::easeOutCubic(96.0 / 200)));
    QVERIFY(drag.dragOffset() < 99.0 / 8 + 2);
    // 196 ms in all; the last step was at 192 ms, so a small rest must remain.
    clock.advance(96ms);
    QVERIFY(drag.dragOffset() > 0);
    // The step at 208 ms is the first past 200 ms and must land on exactly zero.
    clock.advance(16ms);
    QCOMPARE(drag.dragOffset(), 0.0);
    QCOMPARE(drag.scale(), 1.0);
    QCOMPARE(drag.backgroundOpacity(), 1.0);
    // Nothing may stay scheduled once the spring is done, or it would keep ticking at rest.
    QCOMPARE(clock.pendingCount(), 0);
}

void TestImageViewerDrag::aNewDragStopsTheSpring()
{
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.start();
    drag.update(-80);
    drag.end(0);
    // Three steps: 80 x 0.76 cubed leaves about 35 px, still on the upward side.
    clock.advance(48ms);
    const double caught = drag.dragOffset();
    QVERIFY(caught < 0 && caught > -80);
    // Catching the picture stops the spring but keeps the offset, so it does not jump under the
    // finger. The 200 ms that follow would have finished a spring still running.
    drag.start();
    clock.advance(200ms);
    QCOMPARE(drag.dragOffset(), caught);
}

void TestImageViewerDrag::followsTheOffset_data()
{
    QTest::addColumn<bool>("springBack");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("background");

    QTest::newRow("message viewer at rest") << true << 0.0 << 1.0 << 1.0;
    // Half of the 300 px range gives half of each change: 1 - 0.3 / 2 = 0.85 and 1 - 0.5 / 2 =
    // 0.75.
    QTest::newRow("message viewer at 150") << true << 150.0 << 0.85 << 0.75;
    QTest::newRow("message viewer at 300: 70 %, black at half") << true << 300.0 << 0.7 << 0.5;
    // The distance counts up to 300 px; beyond that scale and background hold.
    QTest::newRow("message viewer beyond 300") << true << 900.0 << 0.7 << 0.5;
    QTest::newRow("message viewer upwards") << true << -300.0 << 0.7 << 0.5;
    // Here the scale is 1 - distance / 500, so 100 px gives 0.8, and it stops at 0.5 from 250 px
    // on. The background never changes.
    QTest::newRow("file viewer at 100") << false << 100.0 << 0.8 << 1.0;
    QTest::newRow("file viewer at 250: half") << false << 250.0 << 0.5 << 1.0;
    QTest::newRow("file viewer no further") << false << 600.0 << 0.5 << 1.0;
    QTest::newRow("file viewer upwards") << false << -250.0 << 0.5 << 1.0;
}

void TestImageViewerDrag::followsTheOffset()
{
    QFETCH(bool, springBack);
    QFETCH(double, offset);
    QFETCH(double, scale);
    QFETCH(double, background);
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.setSpringBack(springBack);
    drag.start();
    drag.update(offset);
    QCOMPARE(drag.scale(), scale);
    QCOMPARE(drag.backgroundOpacity(), background);
    // The message viewer's black: 90 % at rest, so 45 % at half its darkness.
    if (springBack && std::abs(offset) >= 300)
        QCOMPARE(0.9 * drag.backgroundOpacity(), 0.45);
}

QTEST_GUILESS_MAIN(TestImageViewerDrag)
#include "tst_image_viewer_drag.moc"
