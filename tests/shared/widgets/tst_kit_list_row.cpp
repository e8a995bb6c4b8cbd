/*
 * Drives list rows, their shared context menu and the focus order around lists with real mouse and
 * key events. One page has a single list whose rows write to `log` and open the menu; the other
 * lays rows out in three different ways for the test of Shift+Tab. Each test function, and each
 * data row of one, loads its page into a new ScreenFixture, so no focus, log or menu state passes
 * between them. Checks read QML properties, the active focus and the log.
 */
#include <QtTest>

#include "support/screen_fixture.h"

using namespace lanmere::testing;

// The kit's list rows and context menu as a desktop user meets them: hover, press, selection,
// Enter and Space, the context menu by right click, the Menu key or Shift+F10, arrows in the
// menu, and a list reached by Tab, walked by arrows and left by Shift+Tab.
class TestKitListRow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mouseHoversSelectsAndActivates();
    // QtTest pairs a slot with the one of the same name plus "_data": that one fills the table,
    // and the test then runs once for each row of it.
    void keysActivateAndWalkTheList_data();
    void keysActivateAndWalkTheList();
    void contextMenuOpensAtThePointerOrUnderTheRow_data();
    void contextMenuOpensAtThePointerOrUnderTheRow();
    void shiftTabLeavesTheList_data();
    void shiftTabLeavesTheList();
};

namespace {

// All rows share one menu. A row writes its name to `menuFor` before it opens the menu, because
// the entries build their log text from it: choosing "mute" for row 3 logs "mute row3". Twenty
// rows of 56 pixels are far taller than the 300 pixel list, so only part of them fits at a time.
const QByteArray kList = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property var log: []
    property string menuFor
    color: Theme.colors.surface
    AppTextButton { objectName: "before"; text: "之前"; x: 8; y: 8 }
    AppListView {
        objectName: "list"
        Accessible.name: "会话"
        x: 0; y: 60; width: 360; height: 300
        model: 20
        delegate: AppListRow {
            required property int index
            objectName: "row" + index
            width: ListView.view.width
            height: 56
            text: "第 " + index + " 行"
            selected: index === 1
            contentItem: AppText { text: parent.text; leftPadding: 16; verticalAlignment: Text.AlignVCenter }
            onClicked: page.log = page.log.concat(["open " + index])
            onContextMenuRequested: (position, fromKeyboard) => {
                page.menuFor = "row" + index
                menu.openFor(this, position, fromKeyboard)
            }
        }
    }
    AppMenu {
        id: menu
        objectName: "menu"
        AppMenuItem { objectName: "pin"; text: "置顶"; glyph: "push_pin"; onTriggered: page.log = page.log.concat(["pin " + page.menuFor]) }
        AppMenuItem { objectName: "mute"; text: "静音"; glyph: "notifications_off"; onTriggered: page.log = page.log.concat(["mute " + page.menuFor]) }
        AppMenuItem { objectName: "remove"; text: "删除"; glyph: "delete"; destructive: true; onTriggered: page.log = page.log.concat(["delete " + page.menuFor]) }
    }
}
)";

// Rows as the screens build them: a list's own delegates; a row inside a delegate that holds
// more than the row (as the chat list's); rows a column lays out, their list named.
const QByteArray kShapes = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    component NumberedRow: AppListRow {
        required property int index
        width: 120; height: 40; text: "行 " + index
    }
    color: Theme.colors.surface
    AppTextButton { objectName: "before"; text: "之前"; x: 8; y: 8 }
    AppListView {
        objectName: "plainList"
        x: 0; y: 60; width: 120; height: 300
        model: 6
        delegate: NumberedRow { objectName: "plain" + index }
    }
    AppTextButton { objectName: "between"; text: "之间"; x: 130; y: 8 }
    AppListView {
        objectName: "nestedList"
        x: 120; y: 60; width: 120; height: 300
        model: 6
        delegate: FocusScope {
            required property int index
            width: ListView.view.width; height: 40
            Repeater {
                model: 1
                AppListRow {
                    objectName: "nested" + parent.index
                    focus: true
                    walksByArrows: false
                    width: 120; height: 40; text: "行"
                }
            }
        }
    }
    AppTextButton { objectName: "last"; text: "之后"; x: 250; y: 8 }
    Flickable {
        id: results
        x: 240; y: 60; width: 120; height: 300
        contentHeight: column.height
        Column {
            id: column
            width: 120
            Repeater {
                model: 6
                NumberedRow { objectName: "flowing" + index; ownerList: results }
            }
        }
    }
}
)";

// Turns the page's script array into strings one entry at a time. An untouched log gives an empty
// list, which the menu test compares with to show that nothing was activated.
QStringList logOf(QQuickItem *page)
{
    QStringList log;
    for (const QVariant &entry : page->property("log").toList())
        log.append(entry.toString());
    return log;
}

} // namespace

void TestKitListRow::mouseHoversSelectsAndActivates()
{
    ScreenFixture screen(QSize(360, 400));
    QQuickItem *page = screen.loadQml(kList);
    QVERIFY(page);
    QQuickItem *row = screen.find(QStringLiteral("row2"));
    QCOMPARE(ScreenFixture::accessibleName(row), QString::fromUtf8("第 2 行"));
    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("list"))), QString::fromUtf8("会话"));
    QVERIFY(screen.hover(QStringLiteral("row2")));
    QVERIFY(row->property("hovered").toBool());
    // Row 1 is selected by the page itself, through `index === 1`, while the pointer rests on row
    // 2, so the pictures show the two states side by side.
    QVERIFY(screen.find(QStringLiteral("row1"))->property("selected").toBool());
    screen.grabBothThemes(QStringLiteral("kit_list_row_hover"));
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    // Press and release are sent apart because `pressed` is true only between them. Both use the
    // same point, so the release still lands on the row and counts as a click.
    QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(row->property("pressed").toBool());
    QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, centre);
    screen.settle();
    QCOMPARE(logOf(page), QStringList{"open 2"});
    // A click gives no focus ring.
    QVERIFY(!row->property("visualFocus").toBool());
}

void TestKitListRow::keysActivateAndWalkTheList_data()
{
    // The column type must match the type in QFETCH, hence the casts from Qt::Key to int. Qt gives
    // the main Enter key and the keypad one different codes, so each has its own row.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKitListRow::keysActivateAndWalkTheList()
{
    QFETCH(int, key);
    ScreenFixture screen(QSize(360, 400));
    QQuickItem *page = screen.loadQml(kList);
    QVERIFY(page);
    // The focus starts on the button before the list, so that Tab enters the list from outside as
    // a user would.
    screen.find(QStringLiteral("before"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Tab);
    QQuickItem *list = screen.find(QStringLiteral("list"));
    // List and row can both report active focus: a focus scope has it whenever an item inside it
    // does. The next check tells which row really receives the keys.
    QVERIFY(list->hasActiveFocus());
    QVERIFY(screen.find(QStringLiteral("row0"))->hasActiveFocus());
    screen.key(Qt::Key_Down);
    screen.key(Qt::Key_Down);
    screen.key(Qt::Key_Up);
    // Down, Down, Up goes 0, 1, 2, 1, so the index proves both directions.
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    QVERIFY(screen.find(QStringLiteral("row1"))->hasActiveFocus());
    // The key under test goes to the row that the arrows reached, so the log must name row 1 and
    // not the row that Tab entered.
    screen.key(key);
    QCOMPARE(logOf(page), QStringList{"open 1"});
    // The picture has one fixed name, so just one of the three data rows takes it.
    if (key == Qt::Key_Return)
        screen.grab(QStringLiteral("kit_list_row_keyboard_focus"));
}

void TestKitListRow::contextMenuOpensAtThePointerOrUnderTheRow_data()
{
    // The test compares these words: "click" uses the mouse, "menu" the Menu key, and the
    // remaining case sends Shift+F10.
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << "click";
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10") << "shift-f10";
}

void TestKitListRow::contextMenuOpensAtThePointerOrUnderTheRow()
{
    QFETCH(QString, how);
    ScreenFixture screen(QSize(360, 640)); // room for the menu under the row
    QQuickItem *page = screen.loadQml(kList);
    QVERIFY(page);
    QQuickItem *row = screen.find(QStringLiteral("row3"));
    QObject *menu = screen.findObject(QStringLiteral("menu"));
    const bool byMouse = how == QLatin1String("click");
    // A point inside the row, in scene coordinates. The right click goes there, and the menu's
    // place is measured against it; the keyboard cases don't use it.
    const QPoint pointer = row->mapToScene(QPointF(100, 20)).toPoint();
    if (byMouse) {
        QTest::mouseClick(&screen.window(), Qt::RightButton, Qt::NoModifier, pointer);
        screen.settle();
    } else {
        // Keys go to the item with active focus, so the row must have it before the key is sent.
        row->forceActiveFocus(Qt::TabFocusReason);
        if (how == QLatin1String("menu"))
            screen.key(Qt::Key_Menu);
        else
            screen.key(Qt::Key_F10, Qt::ShiftModifier);
    }
    // `opened` turns true only once the menu is fully open, so it is polled rather than read once.
    QTRY_VERIFY(menu->property("opened").toBool());
    QCOMPARE(logOf(page), QStringList{}); // a menu opens nothing
    QQuickItem *pin = screen.find(QStringLiteral("pin"));
    QCOMPARE(pin->property("text").toString(), QString::fromUtf8("置顶"));
    // The place of the menu is judged by the corner of its first entry. The entry may sit a little
    // inside the menu's edge, which the 8 pixel tolerance below allows for.
    const QPointF menuTopLeft = pin->mapToScene(QPointF(0, 0));
    if (byMouse) {
        // At the pointer, first entry not current.
        QVERIFY(qAbs(menuTopLeft.x() - pointer.x()) <= 8);
        QVERIFY(qAbs(menuTopLeft.y() - pointer.y()) <= 8);
        // An index of -1 means no entry is current, unlike the keyboard case, where it starts at
        // 0.
        QCOMPARE(menu->property("currentIndex").toInt(), -1);
        screen.grabBothThemes(QStringLiteral("kit_menu_at_pointer"));
        QVERIFY(screen.click(QStringLiteral("remove")));
        QCOMPARE(logOf(page), QStringList{"delete row3"});
    } else {
        // Under the row, the first entry current; the arrows walk it and Enter picks.
        const QPointF rowBottom = row->mapToScene(QPointF(0, row->height()));
        // `rowBottom` is the row's bottom left corner, so the two checks together place the menu
        // directly below the row and flush with its left side.
        QVERIFY(qAbs(menuTopLeft.y() - rowBottom.y()) <= 8);
        QVERIFY(qAbs(menuTopLeft.x() - rowBottom.x()) <= 8);
        QCOMPARE(menu->property("currentIndex").toInt(), 0);
        screen.key(Qt::Key_Down);
        // Index 1 is the second entry, "mute", so Return must log "mute row3".
        QCOMPARE(menu->property("currentIndex").toInt(), 1);
        screen.key(Qt::Key_Return);
        QCOMPARE(logOf(page), QStringList{"mute row3"});
    }
    // Waits until the menu is gone and not merely closing, since the next step opens the same menu
    // again.
    QTRY_VERIFY(!menu->property("visible").toBool());

    // Esc closes it with no choice.
    row->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    screen.key(Qt::Key_Escape);
    QTRY_VERIFY(!menu->property("visible").toBool());
    // Still the one entry from the choice above: Esc has added nothing, whichever way the menu was
    // first opened.
    QCOMPARE(logOf(page).size(), 1);
}

// Pairs a row from each layout with the stop expected before its list: plain delegates, rows
// nested in a focus scope, and rows in a column that name their list through `ownerList`.
// Shift+Tab can arrive as Tab with Shift held or as Backtab, so each pair is tried with both keys.
void TestKitListRow::shiftTabLeavesTheList_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    // Row 3 has rows 0 to 2 before it, so a step that merely went to the previous row would end on
    // row 2 and fail.
    for (const auto &[row, before] : {std::pair{"plain3", "before"}, {"nested3", "between"}, {"flowing3", "last"}}) {
        QTest::addRow("%s, Shift+Tab", row) << row << before << int(Qt::Key_Tab);
        QTest::addRow("%s, Backtab", row) << row << before << int(Qt::Key_Backtab);
    }
}

// From a row deep in the list, one Shift+Tab reaches the stop before the list, whatever row
// had the focus and however the row sits in it.
void TestKitListRow::shiftTabLeavesTheList()
{
    QFETCH(QString, row);
    QFETCH(QString, before);
    QFETCH(int, key);
    ScreenFixture screen(QSize(360, 400));
    QVERIFY(screen.loadQml(kShapes));
    QQuickItem *focused = screen.find(row);
    focused->forceActiveFocus(Qt::TabFocusReason);
    // Confirms the starting point; without it, a row that never took the focus could make the
    // later result meaningless.
    QVERIFY(focused->hasActiveFocus());
    // Shift is held for both key codes, Backtab included.
    screen.key(key, Qt::ShiftModifier);
    // Names are compared first so that a failure prints where the focus went. The check after it
    // settles that it is the very item expected, as two items could share a name.
    QCOMPARE(ScreenFixture::accessibleName(screen.window().activeFocusItem()),
             ScreenFixture::accessibleName(screen.find(before)));
    QVERIFY(screen.find(before)->hasActiveFocus());
}

QTEST_MAIN(TestKitListRow)
#include "tst_kit_list_row.moc"
