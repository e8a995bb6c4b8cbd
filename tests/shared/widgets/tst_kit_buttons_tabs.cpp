/*
 * Loads one page of tabs, buttons and a check box into a small window and drives it from a single
 * test slot. Clicks and keys go in through ScreenFixture; the page answers by adding to `log` or
 * setting `ticked`, and the test reads those properties back. The steps share that one page, so
 * later checks count on the clicks and keys before them.
 */
#include <QtTest>

#include "support/screen_fixture.h"

using namespace lanmere::testing;

// The kit's text tabs, its labelled buttons in three weights and its check box: by mouse and
// keyboard, each named for a reader, a disabled button deaf to both.
class TestKitButtonsTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsButtonsAndCheckBox();
};

namespace {

// The check box does not own its state: `checked` is bound to `page.ticked`, and the page sets
// that when checkRequested arrives. The disabled button has a handler too, so a press that got
// through would leave "disabled" in the log.
const QByteArray kPage = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property var log: []
    property bool ticked: false
    color: Theme.colors.canvas
    Column {
        width: parent.width
        spacing: 8
        AppTabBar {
            objectName: "tabs"; width: parent.width
            titles: ["商店", "我的表情", "制作表情"]
        }
        Row {
            spacing: 8
            AppButton { objectName: "filled"; kind: "filled"; glyph: "add_photo"; text: "从相册制作"; onClicked: page.log = page.log.concat(["filled"]) }
            AppButton { objectName: "tonal"; kind: "tonal"; text: "添加"; onClicked: page.log = page.log.concat(["tonal"]) }
            AppButton { objectName: "outlined"; kind: "outlined"; text: "整理"; onClicked: page.log = page.log.concat(["outlined"]) }
            AppButton { objectName: "disabled"; kind: "outlined"; glyph: "delete"; text: "删除选中"; enabled: false; onClicked: page.log = page.log.concat(["disabled"]) }
        }
        AppCheckBox {
            objectName: "box"; text: "选择 自定义表情 1"; checked: page.ticked
            onCheckRequested: checked => page.ticked = checked
        }
    }
}
)";

} // namespace

void TestKitButtonsTabs::tabsButtonsAndCheckBox()
{
    ScreenFixture screen(QSize(520, 200));
    QQuickItem *page = screen.loadQml(kPage);
    QVERIFY(page);
    QQuickItem *tabs = screen.find(QStringLiteral("tabs"));
    QCOMPARE(tabs->property("currentIndex").toInt(), 0);
    screen.grabBothThemes(QStringLiteral("kit_buttons_tabs"));

    // The mouse.
    QVERIFY(screen.click(QStringLiteral("tab2")));
    // Tabs are numbered from 0, so "tab2" is the last of the three titles.
    QCOMPARE(tabs->property("currentIndex").toInt(), 2);
    QVERIFY(screen.click(QStringLiteral("filled")));
    QVERIFY(screen.click(QStringLiteral("tonal")));
    QVERIFY(!screen.click(QStringLiteral("disabled"))); // cannot be reached
    QVERIFY(screen.click(QStringLiteral("box")));
    QVERIFY(page->property("ticked").toBool());
    QVERIFY(screen.find(QStringLiteral("box"))->property("checked").toBool());

    // The keyboard: Tab walks tabs, buttons and the box, never the disabled button.
    QCOMPARE(screen.tabOrder(screen.find(QStringLiteral("tab0"))),
             (QStringList{"tab0", "tab1", "tab2", "filled", "tonal", "outlined", "box"}));
    // Space acts on whatever holds the focus, so tab1 gets it first; the index then goes from the
    // clicked 2 to 1.
    screen.find(QStringLiteral("tab1"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    QCOMPARE(tabs->property("currentIndex").toInt(), 1);
    screen.find(QStringLiteral("outlined"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Return);
    screen.find(QStringLiteral("box"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    // The click had set `ticked` to true, so one Space must bring it back to false.
    QVERIFY(!page->property("ticked").toBool());
    // "filled" and "tonal" come from the mouse, "outlined" from Return. The exact list also proves
    // that the refused click on "disabled" ran no handler.
    QCOMPARE(page->property("log").toStringList(), (QStringList{"filled", "tonal", "outlined"}));

    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("tab1"))), QString::fromUtf8("我的表情"));
    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("filled"))), QString::fromUtf8("从相册制作"));
    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("box"))), QString::fromUtf8("选择 自定义表情 1"));
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u' ')));

    // A filled button takes the accent unless given its own fill; the others ignore it.
    const auto backgroundOf = [&](const char *name) {
        // The colour is read anew on each call, so the same lambda serves before and after `fill`
        // is set.
        return screen.find(QString::fromLatin1(name))->property("background").value<QQuickItem *>()->property("color").value<QColor>();
    };
    // Taken before the loop sets `fill`; afterwards the button no longer shows the accent.
    const QColor accent = backgroundOf("filled");
    for (const char *name : {"filled", "outlined"})
        screen.find(QString::fromLatin1(name))->setProperty("fill", QColor(0xFF07C160));
    QCOMPARE(backgroundOf("filled"), QColor(0xFF07C160));
    QVERIFY(backgroundOf("filled") != accent);
    // The fill is opaque, so an alpha of 0 means none of it reached the outlined background.
    QCOMPARE(backgroundOf("outlined").alpha(), 0);
}

QTEST_MAIN(TestKitButtonsTabs)
#include "tst_kit_buttons_tabs.moc"
