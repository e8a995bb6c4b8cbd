/*
 * Shows the kit's bottom sheet in a small QML page and checks its size, place, rows, closing and
 * dragging with real mouse and key events. openSheet() builds the page from kSheet, sets its
 * properties and opens the sheet; the tests then read the sheet's own properties and the rows'
 * positions. Choosing a row adds its index to the page's `chosen` list and closes the sheet, so
 * that list tells which rows were triggered and in what order. The expected numbers rest on a
 * window of 1200 × 800.
 */
#include <QtTest>

#include "support/screen_fixture.h"

using namespace lanmere::testing;

// The kit's bottom sheet: as tall as its content (or a fixed share of the window), at the
// bottom edge, its rows reachable by mouse and keyboard, closed by Esc or a click beside it.
class TestKitBottomSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizesToItsContent_data();
    void sizesToItsContent();
    void rowsWorkByMouseAndKeyboard();
    void closesByEscapeOrOutsideClick_data();
    void closesByEscapeOrOutsideClick();
    void resizableSheetIsDraggedByItsTop();
    void dragStopsAtTheSheetsLimits();
};

namespace {

// `rows` rows of 64 px in a sheet; `fraction` fixes its height when above 0.
const QByteArray kSheet = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property int rows: 4
    property real fraction: 0
    property real minDrag: 0.5
    property real maxDrag: 0.95
    property var chosen: []
    color: Theme.colors.background
    AppBottomSheet {
        id: sheet
        objectName: "sheet"
        title: "选项"
        heightFraction: page.fraction
        minDragFraction: page.minDrag
        maxDragFraction: page.maxDrag
        resizable: true
        Column {
            anchors.fill: parent
            objectName: "sheetColumn"
            Repeater {
                model: page.rows
                AppListRow {
                    required property int index
                    objectName: "row" + index
                    width: sheet.width
                    height: 64
                    text: "第 " + index + " 项"
                    contentItem: AppText { text: parent.text; leftPadding: 16; verticalAlignment: Text.AlignVCenter }
                    onClicked: { page.chosen = page.chosen.concat([index]); sheet.close() }
                }
            }
        }
    }
    function open() { sheet.open() }
}
)";

// Returns the page, not the sheet, since `chosen` and `open()` belong to the page; null when the
// QML did not load. `more` sets further page properties such as the drag limits; `rows` and
// `fraction` are inserted after it and win over entries of the same name.
QQuickItem *openSheet(ScreenFixture &screen, int rows, double fraction = 0, QVariantMap more = {})
{
    more.insert(QStringLiteral("rows"), rows);
    more.insert(QStringLiteral("fraction"), fraction);
    QQuickItem *page = screen.loadQml(kSheet, more);
    if (!page)
        return nullptr;
    QMetaObject::invokeMethod(page, "open");
    screen.settle();
    return page;
}

} // namespace

// Thirty rows would need 30 × 64 = 1920 px and stop at 0.9 × 800 = 720. With a fraction of 0.5 the
// sheet is 400 px tall although two rows need only 128 px and the strip.
void TestKitBottomSheet::sizesToItsContent_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("expectedHeight"); // 0: the rows' height plus the handle's strip
    QTest::newRow("four rows") << 4 << 0.0 << 0.0;
    QTest::newRow("one row") << 1 << 0.0 << 0.0;
    QTest::newRow("too many rows: capped at 90 %") << 30 << 0.0 << 720.0;
    QTest::newRow("a fixed share") << 2 << 0.5 << 400.0;
}

void TestKitBottomSheet::sizesToItsContent()
{
    QFETCH(int, rows);
    QFETCH(double, fraction);
    QFETCH(double, expectedHeight);
    ScreenFixture screen(QSize(1200, 800));
    QVERIFY(openSheet(screen, rows, fraction));
    QObject *sheet = screen.findObject(QStringLiteral("sheet"));
    QVERIFY(sheet->property("opened").toBool());
    const double height = sheet->property("height").toDouble();
    const double top = screen.find(QStringLiteral("sheetTop"))->height();
    // The strip's height is measured rather than written down, so it must not be 0, or the sums
    // below would pass without a strip.
    QVERIFY(top > 0);
    QCOMPARE(height, expectedHeight > 0 ? expectedHeight : top + 64.0 * rows);
    // On the bottom edge, centred.
    QCOMPARE(sheet->property("y").toDouble() + height, 800.0);
    QCOMPARE(sheet->property("x").toDouble(), (1200 - sheet->property("width").toDouble()) / 2);
    // Every row that fits shows whole.
    QQuickItem *first = screen.find(QStringLiteral("row0"));
    QVERIFY(first->isVisible());
    QCOMPARE(first->height(), 64.0);
    // The lower edge of the first row, counted from the sheet's top past the strip. With four rows
    // the height is the strip plus 256, so the strip cancels out: 800 − 256 + 64 = 608.
    QCOMPARE(first->mapToScene(QPointF(0, 64)).y(), 800 - height + top + 64);
    if (rows == 4)
        screen.grabBothThemes(QStringLiteral("kit_bottom_sheet"));
}

void TestKitBottomSheet::rowsWorkByMouseAndKeyboard()
{
    ScreenFixture screen(QSize(1200, 800));
    QQuickItem *page = openSheet(screen, 4);
    QVERIFY(page);
    QVERIFY(screen.hover(QStringLiteral("row2")));
    QVERIFY(screen.find(QStringLiteral("row2"))->property("hovered").toBool());
    QVERIFY(screen.click(QStringLiteral("row2")));
    QCOMPARE(page->property("chosen").toList(), QVariantList{2});
    // Retried for a while, as the sheet may still be on its way out when the row's click has been
    // handled.
    QTRY_VERIFY(!screen.findObject(QStringLiteral("sheet"))->property("visible").toBool());

    QMetaObject::invokeMethod(page, "open");
    screen.settle();
    // Focus is put on a row by hand, so the test covers moving between rows and not how focus
    // first enters the sheet.
    screen.find(QStringLiteral("row0"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Down);
    QVERIFY(screen.find(QStringLiteral("row1"))->hasActiveFocus());
    screen.key(Qt::Key_Return);
    // The page is the same across openings, so the list grows: row 2 by mouse, then row 1 by
    // Return, later row 3 by Space.
    QCOMPARE(page->property("chosen").toList(), (QVariantList{2, 1}));
    QMetaObject::invokeMethod(page, "open");
    screen.settle();
    screen.find(QStringLiteral("row3"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    QCOMPARE(page->property("chosen").toList(), (QVariantList{2, 1, 3}));
}

void TestKitBottomSheet::closesByEscapeOrOutsideClick_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esc") << true;
    QTest::newRow("a click above it") << false;
}

// A sheet of two rows is 128 px plus its strip, so a click at y = 100 lands well above it. The
// empty list at the end shows that closing this way chooses nothing.
void TestKitBottomSheet::closesByEscapeOrOutsideClick()
{
    QFETCH(bool, byEscape);
    ScreenFixture screen(QSize(1200, 800));
    QQuickItem *page = openSheet(screen, 2);
    QVERIFY(page);
    QObject *sheet = screen.findObject(QStringLiteral("sheet"));
    QVERIFY(sheet->property("visible").toBool());
    if (byEscape)
        screen.key(Qt::Key_Escape);
    else
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 100));
    screen.settle();
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QCOMPARE(page->property("chosen").toList(), QVariantList{});
}

void TestKitBottomSheet::resizableSheetIsDraggedByItsTop()
{
    ScreenFixture screen(QSize(1200, 800));
    QVERIFY(openSheet(screen, 2, 0.6));
    QObject *sheet = screen.findObject(QStringLiteral("sheet"));
    // 0.6 × 800.
    QCOMPARE(sheet->property("height").toDouble(), 480.0);
    QQuickItem *top = screen.find(QStringLiteral("sheetTop"));
    QPoint from = top->mapToScene(QPointF(top->width() / 4, top->height() / 2)).toPoint();
    QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, from);
    // Many small moves instead of one jump, so the press can first be recognised as a drag and
    // then followed: 10 steps of 16 px make 160.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&screen.window(), from - QPoint(0, step * 16));
    QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 160));
    screen.settle();
    // 160 px up of an 800 px window: a fifth more, within the drag threshold's slack.
    QVERIFY2(sheet->property("height").toDouble() > 600, qPrintable(sheet->property("height").toString()));
    // 760 is the page's default upper limit, 0.95 × 800. Following the pointer in full would give
    // 480 + 160 = 640.
    QVERIFY(sheet->property("height").toDouble() <= 760);
    // The sheet grows upwards; its lower edge stays on the window's.
    QCOMPARE(sheet->property("y").toDouble() + sheet->property("height").toDouble(), 800.0);
}

void TestKitBottomSheet::dragStopsAtTheSheetsLimits()
{
    ScreenFixture screen(QSize(1200, 800));
    QVERIFY(openSheet(screen, 2, 0.6, {{QStringLiteral("minDrag"), 0.4}, {QStringLiteral("maxDrag"), 0.9}}));
    QObject *sheet = screen.findObject(QStringLiteral("sheet"));
    QQuickItem *top = screen.find(QStringLiteral("sheetTop"));
    // Dragged far past either end, the sheet stops at 90 % and at 40 % of the window.
    for (const auto &[dy, height] : {std::pair{-300, 720.0}, std::pair{500, 320.0}}) {
        // Worked out anew for each drag, because the strip has moved with the sheet's top.
        const QPoint from = top->mapToScene(QPointF(top->width() / 4, top->height() / 2)).toPoint();
        QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, from);
        // 20 steps of −15 px or of 25 px; both distances divide evenly, so the last move ends
        // exactly at `dy`.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&screen.window(), from + QPoint(0, step * dy / 20));
        QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy));
        screen.settle();
        QCOMPARE(sheet->property("height").toDouble(), height);
    }
}

// No web view is involved here, so Qt's ordinary test main is enough.
QTEST_MAIN(TestKitBottomSheet)
#include "tst_kit_bottom_sheet.moc"
