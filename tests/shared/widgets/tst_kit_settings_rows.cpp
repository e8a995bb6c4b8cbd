/*
 * Builds small pages of settings rows and checks how they look and how they answer input. The
 * first test clicks and types on one page and reads the results from `sound` and `log`, so its
 * steps depend on their order. The other two change or compare the leading icon, a spinner in one
 * and a coloured badge in the other, and measure in scene coordinates that the title keeps its
 * place. Inner parts such as the title, switch, spinner and badge are found by object name.
 */
#include <QtTest>

#include "core/theme/color_roles.h"
#include "support/screen_fixture.h"

using namespace lanmere::testing;

// The settings rows a settings page is made of: a section header, a switch row, a value row
// with its chevron, a destructive row; each by mouse and keyboard, each named for a reader.
class TestKitSettingsRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsShowAndAnswerMouseAndKeys();
    void aBusyRowTurnsASpinnerInItsIconsPlace();
    void aBadgedGlyphSitsOnItsColour();
};

namespace {

// The switch row shows `page.sound` through `isOn` and only reports a new value through toggled;
// the page stores it. The other two rows add to `log`, so a row that answers twice or not at all
// shows in the list.
const QByteArray kPage = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property bool sound: true
    property var log: []
    color: Theme.colors.surfaceGrouped
    Column {
        width: parent.width
        SettingsSectionHeader { objectName: "header"; text: "通知" }
        SettingsSwitchRow {
            objectName: "sound"; width: parent.width; text: "声音"; subtitle: "收到消息时播放提示音"; glyph: "notifications_active"
            isOn: page.sound
            onToggled: on => page.sound = on
        }
        SettingsValueRow {
            objectName: "language"; width: parent.width; text: "语言"; value: "简体中文"
            onClicked: page.log = page.log.concat(["language"])
        }
        SettingsDestructiveRow {
            objectName: "signOut"; width: parent.width; text: "退出登录"
            onClicked: page.log = page.log.concat(["sign out"])
        }
    }
}
)";

} // namespace

void TestKitSettingsRows::rowsShowAndAnswerMouseAndKeys()
{
    ScreenFixture screen(QSize(420, 360));
    QQuickItem *page = screen.loadQml(kPage);
    QVERIFY(page);
    QVERIFY(screen.findText(QString::fromUtf8("简体中文")));
    QVERIFY(screen.findText(QString::fromUtf8("收到消息时播放提示音")));
    QQuickItem *signOut = screen.find(QStringLiteral("signOut"));
    QQuickItem *signOutTitle = nullptr;
    // Rows share the object name of their title, so the search is limited to the sign out row. The
    // pointer stays null when nothing is found, which the check after the loop catches.
    for (QQuickItem *item : screen.findAll(QStringLiteral("settingsRowTitle"), signOut))
        signOutTitle = item;
    QVERIFY(signOutTitle);
    // The expected colour comes from the light roles, so this is checked before the pictures of
    // both themes are taken.
    QCOMPARE(signOutTitle->property("color").value<QColor>(), lanmere::ColorRoles::light().destructive);
    screen.grabBothThemes(QStringLiteral("kit_settings_rows"));

    // The mouse: the switch flips by the row or by the switch itself; the others report.
    QVERIFY(screen.click(QStringLiteral("sound")));
    // Starts true, goes to false by the row and back to true by the switch. If one click reached
    // both the row and the switch, two flips could cancel out and the value would not change.
    QCOMPARE(page->property("sound").toBool(), false);
    QVERIFY(screen.click(QStringLiteral("settingsSwitch")));
    QCOMPARE(page->property("sound").toBool(), true);
    // The switch must still follow the page after being clicked itself, not just hold a state of
    // its own.
    QVERIFY(screen.find(QStringLiteral("settingsSwitch"))->property("checked").toBool());
    QVERIFY(screen.click(QStringLiteral("language")));

    // The keyboard: Tab walks the rows in order, Space and Enter act.
    QCOMPARE(screen.tabOrder(screen.find(QStringLiteral("sound"))),
             (QStringList{"sound", "language", "signOut"}));
    screen.find(QStringLiteral("sound"))->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    QCOMPARE(page->property("sound").toBool(), false);
    QVERIFY(!screen.find(QStringLiteral("settingsSwitch"))->property("checked").toBool());
    // Two steps down from "sound" pass "language" and end on "signOut", so the arrows walk the
    // rows as Tab does.
    screen.key(Qt::Key_Down);
    screen.key(Qt::Key_Down);
    QVERIFY(signOut->hasActiveFocus());
    screen.key(Qt::Key_Return);
    // "language" is from the mouse click and "sign out" from Return; moving over the language row
    // with the arrows must not activate it.
    QCOMPARE(page->property("log").toStringList(), (QStringList{"language", "sign out"}));

    QCOMPARE(ScreenFixture::accessibleName(screen.find(QStringLiteral("sound"))), QString::fromUtf8("声音"));
    QCOMPARE(ScreenFixture::accessibleName(signOut), QString::fromUtf8("退出登录"));
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u' ')));
}

void TestKitSettingsRows::aBusyRowTurnsASpinnerInItsIconsPlace()
{
    ScreenFixture screen(QSize(420, 120));
    // `glyphBusy` is bound to a property of the page, so the test can switch the row to busy from
    // C++ after it has been laid out.
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    property bool busy: false
    color: Theme.colors.surfaceGrouped
    SettingsDestructiveRow { objectName: "signOut"; width: parent.width; glyph: "logout"; glyphBusy: parent.busy; text: "退出登录" }
}
)");
    QVERIFY(page);
    QQuickItem *spinner = screen.find(QStringLiteral("settingsRowSpinner"));
    QQuickItem *title = screen.find(QStringLiteral("settingsRowTitle"));
    // Measured before the row turns busy, as the reference for the check that the title does not
    // move.
    const qreal titleX = title->mapToScene(QPointF()).x();
    QVERIFY(!spinner->isVisible());
    // QML bindings update as part of setting the property, so the spinner can be checked on the
    // next line without waiting.
    page->setProperty("busy", true);
    QVERIFY(spinner->isVisible());
    // The spinner takes the destructive colour of its row.
    QCOMPARE(spinner->property("color").value<QColor>(), lanmere::ColorRoles::light().destructive);
    // In the icon's place: the title stays where it was.
    QVERIFY(spinner->mapToScene(QPointF()).x() < titleX);
    // A spinner wider or narrower than the icon's place would push the title and change this
    // value.
    QCOMPARE(title->mapToScene(QPointF()).x(), titleX);
    screen.grabBothThemes(QStringLiteral("kit_settings_row_busy"));
}

void TestKitSettingsRows::aBadgedGlyphSitsOnItsColour()
{
    ScreenFixture screen(QSize(420, 120));
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.colors.surfaceGrouped
    Column {
        width: parent.width
        SettingsValueRow { objectName: "plain"; width: parent.width; glyph: "lock"; text: "隐私" }
        SettingsValueRow { objectName: "badged"; width: parent.width; glyph: "lock"; glyphBadge: "#3b82f6"; text: "隐私" }
    }
}
)");
    QVERIFY(page);
    // Both rows contain parts with the same object names, so the search starts from the named row.
    // It gives the first match, or null when there is none.
    const auto partOf = [&](const char *row, const char *part) {
        const QList<QQuickItem *> found = screen.findAll(QString::fromLatin1(part), screen.find(QString::fromLatin1(row)));
        return found.isEmpty() ? nullptr : found.first();
    };
    QQuickItem *badge = partOf("badged", "settingsRowBadge");
    QVERIFY(badge && badge->isVisible());
    // The three hex pairs of #3b82f6, here as red, green and blue.
    QCOMPARE(badge->property("color").value<QColor>(), QColor(0x3b, 0x82, 0xf6));
    QVERIFY(!partOf("plain", "settingsRowBadge")->isVisible());
    // Both titles start after their icon; the badge keeps clear of the title.
    const qreal badgeRight = badge->mapToScene(QPointF(badge->width(), 0)).x();
    // `badgeRight` is the scene x of the badge's right edge, and the title must start beyond it.
    QVERIFY(partOf("badged", "settingsRowTitle")->mapToScene(QPointF()).x() > badgeRight);
    screen.grabBothThemes(QStringLiteral("kit_settings_row_badge"));
}

QTEST_MAIN(TestKitSettingsRows)
#include "tst_kit_settings_rows.moc"
