/*
 * Covers the basic controls one by one: text, icon buttons, lists, progress ring, drag handler,
 * text field, menu, shadow and gradient box. Several tests share the toolbar page and the icon
 * file that initTestCase writes; the others load a short page of their own. Each test makes a new
 * ScreenFixture, so only the icon is shared between them. Results are read from QML properties
 * where there is one, and from the pixels of a grabbed image for the ring and the shadow.
 */
#include <QtTest>

#include "shared/widgets/rounded_gradient_box.h"
#include "support/mouse_drag.h"
#include "support/screen_fixture.h"

using namespace lanmere::testing;

// The kit's basics as a desktop user meets them: literal text, icon buttons with hover and
// tooltips, keyboard focus order, wheel scrolling, a progress ring, a floating card's drag.
class TestKitWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the tests, and a failure here keeps them from running, so they
    // can rely on the icon being there.
    void initTestCase();
    void textIsPlainUnlessAsked();
    void iconButtonsShowTheirTipAndHover();
    void tabWalksTheControlsInOrderAndKeysActivate();
    void wheelScrollsListsWithoutOvershoot();
    void progressRingFillsClockwiseFromTheTop_data();
    void progressRingFillsClockwiseFromTheTop();
    void floatingCardDragReportsEachStepOnce();
    void anOutlinedFieldKeepsItsLine();
    void menuEntriesOutliveTheScriptCollector();
    void gradientBoxTakesEveryFormOfColourList();
    void aShadowFadesOutFromTheEdge();

private:
    // Deletes the folder and the icon in it when the test object goes, so the file outlasts every
    // test.
    QTemporaryDir m_icons;
    // Empty until initTestCase sets it; a file URL, since the page hands it to `icon.source`.
    QString m_iconUrl;
};

namespace {

// The search button has a tip and the close button an empty one, for the tooltip test. The two
// texts hold the same string and differ only in format. A hundred rows of 30 pixels give the 200
// pixel list plenty to scroll.
const QByteArray kToolbar = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property string icon
    property int searches: 0
    property int closes: 0
    color: Theme.pageBackground
    Row {
        x: 16; y: 16; spacing: 8
        IconButton { objectName: "search"; icon.source: page.icon; tip: "搜索"; onClicked: page.searches++ }
        IconButton { objectName: "close"; icon.source: page.icon; tip: ""; onClicked: page.closes++ }
        AppText { objectName: "plain"; text: "<b>x</b>" }
        AppText { objectName: "styled"; text: "<b>x</b>"; textFormat: Text.StyledText }
    }
    AppListView {
        objectName: "list"
        x: 16; y: 80; width: 300; height: 200
        model: 100
        delegate: AppText { required property int index; text: "第 " + index + " 行"; height: 30 }
    }
}
)";

} // namespace

void TestKitWidgets::initTestCase()
{
    QVERIFY(m_icons.isValid());
    QFile icon(m_icons.filePath(QStringLiteral("search.svg")));
    QVERIFY(icon.open(QIODevice::WriteOnly));
    icon.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="10" cy="10" r="6" )"
               R"(fill="none" stroke="black" stroke-width="2"/><line x1="15" y1="15" x2="21" y2="21" )"
               R"(stroke="black" stroke-width="2"/></svg>)");
    // Closing writes out what is still buffered, so the icon is complete before a page loads it.
    icon.close();
    m_iconUrl = QUrl::fromLocalFile(icon.fileName()).toString();
}

void TestKitWidgets::textIsPlainUnlessAsked()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kToolbar, {{QStringLiteral("icon"), m_iconUrl}}));
    QQuickItem *plain = screen.find(QStringLiteral("plain"));
    QQuickItem *styled = screen.find(QStringLiteral("styled"));
    // Reads the default, as the page sets no format on this text.
    QCOMPARE(plain->property("textFormat").toInt(), int(Qt::PlainText));
    // The tags show as characters: far wider than the one bold letter.
    QVERIFY(plain->property("contentWidth").toReal() > 3 * styled->property("contentWidth").toReal());
}

void TestKitWidgets::iconButtonsShowTheirTipAndHover()
{
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(kToolbar, {{QStringLiteral("icon"), m_iconUrl}});
    QVERIFY(page);
    const QString tip = QString::fromUtf8("搜索");
    // The tip must be absent at first, or finding it after the hover would prove nothing.
    QVERIFY(!screen.findText(tip));
    QVERIFY(screen.hover(QStringLiteral("search")));
    QVERIFY(screen.find(QStringLiteral("search"))->property("hovered").toBool());
    // A tooltip may appear with a delay, so its text is waited for; `hovered` above is expected at
    // once.
    QTRY_VERIFY(screen.findText(tip));
    screen.grab(QStringLiteral("kit_icon_button_hover_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("kit_icon_button_hover_dark"));

    // Moving to a button without a tip hides the tooltip and shows none.
    QVERIFY(screen.hover(QStringLiteral("close")));
    QVERIFY(screen.find(QStringLiteral("close"))->property("hovered").toBool());
    QTRY_VERIFY(!screen.findText(tip));
    QVERIFY(screen.click(QStringLiteral("search")));
    // Exactly one: the earlier hover over the button must not have counted as a click.
    QCOMPARE(page->property("searches").toInt(), 1);
}

void TestKitWidgets::tabWalksTheControlsInOrderAndKeysActivate()
{
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(kToolbar, {{QStringLiteral("icon"), m_iconUrl}});
    QVERIFY(page);
    // Sets the starting point; from here on the focus moves by keys alone.
    screen.find(QStringLiteral("search"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    QCOMPARE(page->property("searches").toInt(), 1);
    screen.key(Qt::Key_Tab);
    QVERIFY(screen.find(QStringLiteral("close"))->hasActiveFocus());
    screen.key(Qt::Key_Space);
    QCOMPARE(page->property("closes").toInt(), 1);
    // The two texts stand between the close button and the list but are no tab stops, so one Tab
    // goes straight to the list.
    screen.key(Qt::Key_Tab);
    QQuickItem *list = screen.find(QStringLiteral("list"));
    QVERIFY(list->hasActiveFocus());
    screen.key(Qt::Key_Down);
    screen.key(Qt::Key_Down);
    // The current row starts at 0, so two steps down give 2.
    QCOMPARE(list->property("currentIndex").toInt(), 2);
    // One Backtab leaves the list altogether, even with row 2 current, instead of stepping back
    // through the rows.
    screen.key(Qt::Key_Backtab);
    QVERIFY(screen.find(QStringLiteral("close"))->hasActiveFocus());
}

void TestKitWidgets::wheelScrollsListsWithoutOvershoot()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kToolbar, {{QStringLiteral("icon"), m_iconUrl}}));
    QQuickItem *list = screen.find(QStringLiteral("list"));
    // Up, at the top already: not even a bounce moves it.
    QSignalSpy moved(list, SIGNAL(contentYChanged()));
    QVERIFY(screen.wheel(QStringLiteral("list"), 1));
    QTRY_VERIFY(!list->property("moving").toBool());
    // A bounce could move the list and bring it back to 0, which the final position alone would
    // not show. Counting the change signals catches it.
    QCOMPARE(moved.size(), 0);
    QCOMPARE(list->property("contentY").toReal(), 0.0);
    // Positive steps scroll up and negative ones down, so this moves further into the list.
    QVERIFY(screen.wheel(QStringLiteral("list"), -3));
    // Scrolling may take several frames, so the position is polled. More than 60 pixels means that
    // over two rows have passed.
    QTRY_VERIFY(list->property("contentY").toReal() > 60);
    QTRY_VERIFY(!list->property("moving").toBool());
    screen.grab(QStringLiteral("kit_list_scrolled"));
}

void TestKitWidgets::progressRingFillsClockwiseFromTheTop_data()
{
    // Each row gives a value, whether the ring is painted at the two sample points, and the name a
    // reader hears. 1.5 is past the end and must behave as a full ring, named "100%" and not
    // "150%".
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("topRight");
    QTest::addColumn<bool>("bottomLeft");
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing") << 0.0 << false << false << "0%";
    QTest::newRow("a quarter") << 0.25 << true << false << "25%";
    QTest::newRow("beyond the whole") << 1.5 << true << true << "100%";
}

void TestKitWidgets::progressRingFillsClockwiseFromTheTop()
{
    QFETCH(double, value);
    QFETCH(bool, topRight);
    QFETCH(bool, bottomLeft);
    QFETCH(QString, name);
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Kit
Rectangle {
    property real value
    color: "white"
    AppProgressRing { objectName: "ring"; width: 40; height: 40; value: parent.value; color: "red" }
}
)", {{QStringLiteral("value"), value}});
    QVERIFY(page);
    // The page is white and the ring red, so green is high where nothing is painted and low on the
    // ring; 128 lies between them.
    const QImage shot = screen.window().grabWindow();
    // Points on the ring, halfway through its first quarter and its third.
    const auto painted = [&](QPoint at) { return shot.pixelColor(at).green() < 128; };
    // The ring's centre is (20, 20), so (33, 7) is 13 right and 13 up, an eighth of a turn
    // clockwise from the top, and (7, 33) is directly opposite at five eighths. A value of 0.25
    // therefore covers the first and not the second; filling the other way round would miss the
    // first.
    QCOMPARE(painted(QPoint(33, 7)), topRight);
    QCOMPARE(painted(QPoint(7, 33)), bottomLeft);
    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("ring"))), name);
}

void TestKitWidgets::floatingCardDragReportsEachStepOnce()
{
    ScreenFixture screen;
    // The page adds up every step it is told of, so the sums show both a step reported twice and
    // one that was lost.
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Kit
Item {
    id: root
    property real movedX: 0
    property real movedY: 0
    Rectangle {
        objectName: "card"
        x: 100; y: 100; width: 120; height: 80
        FloatingCardDragHandler {
            onMovedBy: (dx, dy) => { root.movedX += dx; root.movedY += dy }
        }
    }
}
)");
    QVERIFY(page);
    QQuickItem *card = screen.find(QStringLiteral("card"));
    // (160, 140) is the middle of the card, which spans 100 to 220 across and 100 to 180 down. If
    // each report gave the distance from the start rather than from the last step, the sum would
    // come out too large.
    MouseDrag(screen.window(), QPoint(160, 140)).by(QPoint(120, -40));
    screen.settle();
    QCOMPARE(QPointF(page->property("movedX").toReal(), page->property("movedY").toReal()), QPointF(120, -40));
    // The handler moves nothing itself; a new drag counts from its own start.
    QCOMPARE(card->position(), QPointF(100, 100));
    // The same point still hits the card because it has not moved. The totals go on from the first
    // drag: 120 - 30 is 90 and -40 + 50 is 10.
    MouseDrag(screen.window(), QPoint(160, 140)).by(QPoint(-30, 50));
    screen.settle();
    QCOMPARE(QPointF(page->property("movedX").toReal(), page->property("movedY").toReal()), QPointF(90, 10));
}

void TestKitWidgets::anOutlinedFieldKeepsItsLine()
{
    ScreenFixture screen(QSize(360, 140));
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    Column {
        x: 16; y: 16; width: 300; spacing: 12
        AppTextField { objectName: "filled"; width: parent.width; placeholderText: "搜索" }
        AppTextField { objectName: "outlined"; width: parent.width; placeholderText: "手机号"; outlined: true }
    }
}
)"));
    // The border is an object of its own inside the background item, so the width is reached
    // through two property reads. It is read anew on each call, which lets the same lambda show
    // the change on focus.
    const auto borderWidth = [&screen](const char *name) {
        QQuickItem *box = screen.find(QString::fromLatin1(name))->property("background").value<QQuickItem *>();
        return box->property("border").value<QObject *>()->property("width").toReal();
    };
    // Before any focus only the outlined field has a line.
    QCOMPARE(borderWidth("filled"), 0.0);
    QCOMPARE(borderWidth("outlined"), 1.0);
    // With the focus both show it.
    screen.find(QStringLiteral("filled"))->forceActiveFocus();
    // The plain field gains its line from the focus, while the outlined one keeps the same width
    // without it.
    QCOMPARE(borderWidth("filled"), 1.0);
    QCOMPARE(borderWidth("outlined"), 1.0);
}

// Offscreen the software renderer draws the shadow: it must still fade out from the box's edge
// over its blur, with no step that reads as a drawn line.
void TestKitWidgets::aShadowFadesOutFromTheEdge()
{
    ScreenFixture screen(QSize(240, 160));
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Kit
Rectangle {
    color: "white"
    Item {
        x: 40; y: 40; width: 100; height: 60
        SoftShadow { anchors.fill: parent; radius: 12; blur: 24; color: "#66000000" }
        Rectangle { objectName: "box"; anchors.fill: parent; radius: 12; color: "white" }
    }
}
)"));
    // Converted to a plain 32 bit format so that `pixel` gives ready colour values.
    const QImage image = screen.grab(QStringLiteral("kit_soft_shadow")).convertToFormat(QImage::Format_RGB32);
    // The image may have more pixels than the window has units, so window positions are multiplied
    // by this before reading a pixel.
    const qreal ratio = image.devicePixelRatio();
    // The darkness (0 white, 255 black) at `d` pixels right of the box's edge, on its middle.
    const auto darkness = [&](int d) {
        // The box spans 40 to 140 across and 40 to 100 down, so x 140 is its right edge and y 70
        // its middle. The middle of a side keeps the rounded corners out of the measurement.
        return 255 - qGray(image.pixel(QPoint(int((140 + d) * ratio), int(70 * ratio))));
    };
    // One pixel outside the edge, where the shadow should be darkest. It serves as the scale for
    // the largest step allowed below.
    const int atEdge = darkness(1);
    QVERIFY2(atEdge > 10, qPrintable(QString::number(atEdge)));
    QVERIFY2(darkness(16) > 0, "the shadow reaches two thirds of its blur");
    // The blur is 24, so two pixels past its end at most one level of grey may be left.
    QVERIFY2(darkness(26) <= 1, "and ends with it");
    // Compares each pixel with the next, up to 26. Darkness may never rise, and no single step may
    // take more than a quarter of the edge value: with 40 at the edge, a drop of 10 passes and 11
    // fails.
    for (int d = 1; d < 26; ++d) {
        QVERIFY2(darkness(d + 1) <= darkness(d), qPrintable(QString::number(d)));
        QVERIFY2(darkness(d) - darkness(d + 1) <= atEdge / 4, qPrintable(QString::number(d)));
    }
}

// Defines main for this test. The member functions below it are declared in the class, so they run
// like the ones above.
QTEST_MAIN(TestKitWidgets)
#include "tst_kit_widgets.moc"

// Entries made from a script while the menu is built: a collection must not take any of them.
void TestKitWidgets::menuEntriesOutliveTheScriptCollector()
{
    // The page's `fill` empties the menu, appends three entries and then inserts a fourth at index
    // 0, so the inserted one comes first in the expected order.
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Kit
Item {
    function fill() {
        menu.clearEntries()
        for (const text of ["置顶", "静音", "删除"])
            menu.addEntry(entry, { text: text })
        menu.insertEntry(0, entry, { text: "复制" })
    }
    AppMenu { id: menu; objectName: "menu" }
    Component { id: entry; AppMenuItem {} }
}
)");
    QVERIFY(page);
    // Looked up as a plain QObject, because a menu is a popup and not a QQuickItem.
    QObject *menu = screen.find<QObject>(QStringLiteral("menu"));
    const auto entryTexts = [menu] {
        QStringList texts;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
            // An entry that is missing is written as "<gone>", so a failed comparison shows which
            // place lost its item.
            texts << (item ? item->property("text").toString() : QStringLiteral("<gone>"));
        }
        return texts;
    };
    const QStringList expected{QStringLiteral("复制"), QStringLiteral("置顶"), QStringLiteral("静音"), QStringLiteral("删除")};
    // The second round clears and refills a menu whose entries have already been through a
    // collection. The result must again be these four, with none left over from the first round.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(QMetaObject::invokeMethod(page, "fill"));
        QVERIFY(QMetaObject::invokeMethod(menu, "open"));
        screen.settle();
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        screen.settle();
        // The collector runs while the menu is closed, when nothing on screen uses the entries.
        screen.engine.collectGarbage();
        // An object given up through deleteLater stays alive until its DeferredDelete event is
        // handled. Sending those events here makes a lost entry really disappear before the texts
        // are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(entryTexts(), expected);
    }
}

// A script array and a list kept in an untyped property both reach the box; what
// does not read as a colour is left out.
void TestKitWidgets::gradientBoxTakesEveryFormOfColourList()
{
    ScreenFixture screen;
    // `kept` mixes a colour name, a colour value from Qt.alpha and a string that is no colour; the
    // third box gets no list at all.
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    property var kept: ["#ff0000", Qt.alpha(Theme.colors.accent, 1), "no colour"]
    RoundedGradientBox { objectName: "scripted"; colors: ["#00ff00", "#0000ff"] }
    RoundedGradientBox { objectName: "kept"; colors: parent.kept }
    RoundedGradientBox { objectName: "none" }
}
)");
    QVERIFY(page);
    // Asks for the C++ type, so the check reads the list the box really holds and not the script
    // value it was given.
    const auto colours = [&screen](const char *name) {
        return screen.find<lanmere::RoundedGradientBox>(QString::fromLatin1(name))->colors();
    };
    QCOMPARE(colours("scripted"), (QList<QColor>{QColor(0, 255, 0), QColor(0, 0, 255)}));
    // Three went in and two remain: "no colour" is dropped, not kept as an invalid colour.
    QCOMPARE(colours("kept").size(), 2);
    // The first entry is still the red one, so leaving out the bad value did not disturb the start
    // of the list.
    QCOMPARE(colours("kept").constFirst(), QColor(255, 0, 0));
    QVERIFY(colours("none").isEmpty());
}
