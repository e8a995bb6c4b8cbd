/*
 * Runs the Qt-backed window facility against a real QQuickWindow and compares what it reports with
 * the window and the primary screen. One test applies start-up options, then drives position,
 * maximizing and visibility through the facility. The other changes the window directly and
 * watches the facility's signals, so the link is exercised in both directions.
 */
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "core/services/desktop/qt_window_facility.h"
#include "support/task_result.h"

using lanmere::QtWindowFacility;

// The window facility over a real window, offscreen.
class TestQtWindowFacility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appliesOptionsAndPlaces();
    void reportsMovesResizesAndOneClose();
};

void TestQtWindowFacility::appliesOptionsAndPlaces()
{
    QQuickWindow window;
    QtWindowFacility facility(window);
    lanmere::WindowOptions options;
    options.size = QSize(700, 500); // below the minimum
    options.centered = true;
    options.minimumSize = QSize(800, 600);
    options.title = QStringLiteral("托维克");
    QVERIFY(lanmere::testing::started(facility.waitUntilReadyToShow(options))->has_value());
    QCOMPARE(window.title(), QStringLiteral("托维克"));
    QCOMPARE(window.minimumSize(), QSize(800, 600));
    // 700x500 was asked for; each side is raised to the minimum, which gives 800x600.
    QCOMPARE(facility.size(), QSize(800, 600));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring in whole pixels can be off by one on each axis, hence a distance of up to 2 rather
    // than equality.
    QVERIFY((QRect(facility.position(), facility.size()).center() - area.center()).manhattanLength() <= 2);

    const std::optional<QList<QRect>> areas = facility.availableScreenAreas();
    QVERIFY(areas && areas->contains(area));

    facility.setPosition(QPoint(-40, 30));
    QCOMPARE(facility.position(), QPoint(-40, 30));
    facility.maximize();
    QVERIFY(facility.isMaximized());
    facility.show();
    QVERIFY(window.isVisible());
    facility.hide();
    QVERIFY(!facility.isVisible());
}

void TestQtWindowFacility::reportsMovesResizesAndOneClose()
{
    QQuickWindow window;
    QtWindowFacility facility(window);
    QSignalSpy moved(&facility, &lanmere::WindowFacility::moved);
    QSignalSpy resized(&facility, &lanmere::WindowFacility::resized);
    QSignalSpy closing(&facility, &lanmere::WindowFacility::closing);
    facility.show();
    window.setPosition(QPoint(120, 130));
    window.resize(1000, 700);
    // Window events may arrive through the event loop, so these two checks wait. The closing
    // signal below is compared at once and must be out when close() returns.
    QTRY_VERIFY(!moved.isEmpty());
    QTRY_VERIFY(!resized.isEmpty());

    facility.close();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!window.isVisible());
    window.close(); // closing again, or the application ending after it, is not a second close
    QCOMPARE(closing.size(), 1);
}

QTEST_MAIN(TestQtWindowFacility)
#include "tst_qt_window_facility.moc"
