/*
 * Tests pull-to-refresh on two levels: PullToRefreshGesture alone, called step by step without a
 * window, and the PullToRefresh QML type over a list that is dragged with the mouse. A gesture
 * runs from dragStarted through pulledTo to released, which may emit refreshRequested, while
 * setLoading can come in at any point. The rules for when a release counts are covered by short
 * scripts on the bare gesture. The page tests then check that dragging, indicator and loading flag
 * work together, with the test ending the load itself.
 */
#include <QSignalSpy>
#include <QtTest>

#include "shared/widgets/pull_to_refresh_gesture.h"
#include "support/mouse_drag.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A list of 30 rows under the kit's pull-to-refresh; a refresh counts and, while the page
// says so, starts a load that the test ends by hand.
const QByteArray kList = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property int refreshes: 0
    property bool loading: false
    property bool startsLoad: true
    color: Theme.colors.surface
    AppListView {
        id: list
        objectName: "list"
        x: 0; y: 40; width: 360; height: 400
        model: 30
        delegate: AppText {
            required property int index
            width: ListView.view.width
            height: 48
            text: "第 " + index + " 行"
        }
    }
    PullToRefresh {
        objectName: "pull"
        target: list
        loading: page.loading
        onRefresh: {
            page.refreshes += 1
            if (page.startsLoad)
                page.loading = true
        }
    }
}
)";

// Runs a script of gesture steps: "d" drag started, "pN" pulled to N, "r" released,
// "L"/"l" loading on/off.
void play(PullToRefreshGesture &gesture, const QString &script)
{
    // "d p20 p90 r" calls dragStarted, pulledTo(20), pulledTo(90) and released. All after the "p"
    // is read as a number, so "p-120" pulls to -120. An unknown step records a failure and ends
    // the script, but only this function returns, not the test that called it.
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"d")
            gesture.dragStarted();
        else if (step.startsWith(u'p'))
            gesture.pulledTo(step.mid(1).toDouble());
        else if (step == u"r")
            gesture.released();
        else if (step == u"L" || step == u"l")
            gesture.setLoading(step == u"L");
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class TestPullToRefresh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void releaseRefreshesOnlyPastTheThreshold_data();
    void releaseRefreshesOnlyPastTheThreshold();
    void progressAndArmingFollowThePull();
    void refreshingLastsUntilTheLoadItStartedEnds();
    void aPullOnTheListRefreshesOnce();
    void aShortPullOrAPullWhileLoadingDoesNothing_data();
    void aShortPullOrAPullWhileLoadingDoesNothing();
};

void TestPullToRefresh::releaseRefreshesOnlyPastTheThreshold_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("refreshes");
    // Taken from the class, so the "exactly at it" row follows the constant. The other rows use
    // fixed numbers and need a threshold above 40 and no higher than 90.
    const QString threshold = QString::number(PullToRefreshGesture::kDefaultThreshold);
    QTest::newRow("past the threshold") << "d p20 p90 r" << 1;
    QTest::newRow("exactly at it") << "d p" + threshold + " r" << 1;
    QTest::newRow("short of it") << "d p40 r" << 0;
    // The distance at release decides, not the furthest point reached.
    QTest::newRow("past it, then back under") << "d p100 p30 r" << 0;
    // The first release ends the pull, so the second finds nothing to act on.
    QTest::newRow("released twice") << "d p100 r r" << 1;
    QTest::newRow("a pull reported without a drag (the rebound)") << "p100 r" << 0;
    QTest::newRow("beyond the end, not the top") << "d p-120 r" << 0;
    QTest::newRow("while loading") << "L d p150 r" << 0;
    // The load discards the pull, although 150 was far enough and loading began only after it.
    QTest::newRow("a load starts during the pull") << "d p150 L r" << 0;
    QTest::newRow("a load that ended before the drag") << "L l d p150 r" << 1;
    // The "L" between the pulls stands for the load that the first refresh would start; nothing
    // else starts one in these scripts.
    QTest::newRow("two pulls, the second while the first loads") << "d p150 r L d p150 r" << 1;
    QTest::newRow("two pulls, the second after the load") << "d p150 r L l d p150 r" << 2;
}

void TestPullToRefresh::releaseRefreshesOnlyPastTheThreshold()
{
    QFETCH(QString, script);
    QFETCH(int, refreshes);
    PullToRefreshGesture gesture;
    // The spy counts only signals sent after it is made, so it has to come before the script.
    QSignalSpy refresh(&gesture, &PullToRefreshGesture::refreshRequested);
    play(gesture, script);
    QCOMPARE(refresh.size(), refreshes);
    // Whatever happened, the pull is over.
    QCOMPARE(gesture.distance(), 0.0);
    QVERIFY(!gesture.armed());
}

void TestPullToRefresh::progressAndArmingFollowThePull()
{
    PullToRefreshGesture gesture;
    gesture.setThreshold(80);
    gesture.dragStarted();
    gesture.pulledTo(20);
    // 20 of 80 is a quarter.
    QCOMPARE(gesture.progress(), 0.25);
    QVERIFY(!gesture.armed());
    gesture.pulledTo(200);
    // 200 of 80 would be 2.5, but progress stops at 1 while the distance keeps its full 200.
    QCOMPARE(gesture.progress(), 1.0);
    QCOMPARE(gesture.distance(), 200.0);
    QVERIFY(gesture.armed());
    // A load that starts meanwhile drops the pull at once.
    gesture.setLoading(true);
    QCOMPARE(gesture.distance(), 0.0);
    QVERIFY(!gesture.armed());

    // No threshold below a pixel: a mere touch never refreshes.
    gesture.setThreshold(0);
    QCOMPARE(gesture.threshold(), 1.0);
}

void TestPullToRefresh::refreshingLastsUntilTheLoadItStartedEnds()
{
    PullToRefreshGesture gesture;
    // The handler runs directly inside released(), so loading is already on when that call
    // returns. This is how the gesture can tell that the load belongs to its refresh.
    QObject::connect(&gesture, &PullToRefreshGesture::refreshRequested, [&gesture] { gesture.setLoading(true); });
    play(gesture, QStringLiteral("d p100 r"));
    QVERIFY(gesture.refreshing());
    gesture.setLoading(false);
    QVERIFY(!gesture.refreshing());

    // A load begun otherwise (a refresh button) is not the pull's.
    gesture.setLoading(true);
    QVERIFY(!gesture.refreshing());
    gesture.setLoading(false);

    // A handler that starts no load leaves nothing to wait for.
    PullToRefreshGesture idle;
    QSignalSpy refresh(&idle, &PullToRefreshGesture::refreshRequested);
    play(idle, QStringLiteral("d p100 r"));
    QCOMPARE(refresh.size(), 1);
    // Already false when the script ends, with no setLoading(false) and no waiting needed.
    QVERIFY(!idle.refreshing());
}

void TestPullToRefresh::aPullOnTheListRefreshesOnce()
{
    ScreenFixture screen(QSize(360, 480));
    QQuickItem *page = screen.loadQml(kList);
    QVERIFY(page);
    QQuickItem *list = screen.find(QStringLiteral("list"));
    QQuickItem *indicator = screen.find(QStringLiteral("pullToRefreshIndicator"));
    QVERIFY(!indicator->isVisible());

    // The list starts at y 40 in the page, so 60 px down the list is 100 px down the page. The 200
    // px drag ends at 300, inside the 480 px window.
    MouseDrag drag(screen.window(), list->mapToScene(QPointF(180, 60)).toPoint());
    drag.by(QPoint(0, 200));
    // Mid-pull the indicator has come down over the list, whose rows stay where they were.
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->y() > 0);
    QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
    QVERIFY(screen.find(QStringLiteral("pull"))->property("armed").toBool());
    screen.grab(QStringLiteral("pull_to_refresh_pulling"));
    // Released in a step of its own, so that the state in mid-pull could be checked above with the
    // button still down.
    drag.release();
    screen.settle();

    QCOMPARE(page->property("refreshes").toInt(), 1);
    // It turns at rest while the load it asked for runs, and leaves when that ends.
    QVERIFY(indicator->isVisible());
    screen.grab(QStringLiteral("pull_to_refresh_refreshing"));
    // The page does not end its load by itself, so the indicator stays until the test does this.
    page->setProperty("loading", false);
    screen.settle();
    QVERIFY(!indicator->isVisible());
    // Read at the end, so the value has to hold after a complete pull and refresh.
    QCOMPARE(list->property("boundsBehavior").toInt(), 1 /* Flickable.DragOverBounds */);
}

void TestPullToRefresh::aShortPullOrAPullWhileLoadingDoesNothing_data()
{
    QTest::addColumn<int>("pulled");
    QTest::addColumn<bool>("loading");
    QTest::newRow("a short pull") << 40 << false;
    QTest::newRow("a long pull while loading") << 240 << true;
    // Negative distances go up; the test also picks its starting point by the sign.
    QTest::newRow("a push up, not a pull") << -240 << false;
}

void TestPullToRefresh::aShortPullOrAPullWhileLoadingDoesNothing()
{
    QFETCH(int, pulled);
    QFETCH(bool, loading);
    ScreenFixture screen(QSize(360, 480));
    QQuickItem *page = screen.loadQml(kList);
    QVERIFY(page);
    page->setProperty("loading", loading);
    QQuickItem *list = screen.find(QStringLiteral("list"));
    // A pull starts near the top and a push near the bottom, so both stay inside the 400 px list:
    // 60 plus 240 ends at 300, and 340 minus 240 at 100.
    const QPoint from = list->mapToScene(QPointF(180, pulled > 0 ? 60 : 340)).toPoint();
    MouseDrag(screen.window(), from).by(QPoint(0, pulled));
    screen.settle();
    QCOMPARE(page->property("refreshes").toInt(), 0);
    // This covers the loading row too: a load that no pull started does not bring the indicator
    // out.
    QVERIFY(!screen.find(QStringLiteral("pullToRefreshIndicator"))->isVisible());
}

QTEST_MAIN(TestPullToRefresh)
#include "tst_pull_to_refresh.moc"
