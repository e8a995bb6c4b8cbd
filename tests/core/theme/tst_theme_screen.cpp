/*
 * Loads a whole screen from a QML string, changes the mode or the desktop scheme while it stays
 * open, and checks the painted pixels after the change. kFrame takes its colours and fonts from
 * Theme, so a switch reaches the picture through bindings alone. The test moves through four
 * states in a fixed order: system on a light desktop, explicit dark, system again, and system
 * after the desktop has turned dark. Reading pixels as well as a property shows that the new value
 * was drawn, not just announced.
 */
#include <QtTest>

#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "support/fake_color_scheme.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using lanmere::testing::ScreenFixture;

namespace {

// A screen's usual parts on theme tokens and kit components: top bar, a card with a long, an
// empty and a markup-like text, a filled text field, a raised and a text button.
const QByteArray kFrame = R"(
import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

Rectangle {
    color: Theme.pageBackground
    Column {
        width: parent.width
        spacing: 16
        Rectangle {
            objectName: "topBar"
            width: parent.width; height: 56
            color: Theme.topBarBackground
            AppText {
                objectName: "title"
                x: 16; anchors.verticalCenter: parent.verticalCenter
                text: "消息 Messages 😀👍🎉🐱"
                color: Theme.topBarTitle.color
                font: Theme.topBarTitle.font
            }
        }
        Rectangle {
            x: 16; width: parent.width - 32; height: cardText.height + 24
            radius: Theme.cardRadius
            color: Theme.card
            Column {
                id: cardText
                x: 16; y: 12; width: parent.width - 32; spacing: 4
                AppText {
                    width: parent.width
                    text: "一段很长的消息，用来看换行和字体回退是否正常。A long line of text that wraps inside the card so the gallery shows wrapping."
                    wrapMode: Text.Wrap
                    color: Theme.bodyLarge.color
                    font: Theme.bodyLarge.font
                    lineHeight: Theme.bodyLarge.lineHeight
                }
                AppText { text: ""; color: Theme.bodySmall.color; font: Theme.bodySmall.font }
                AppText { text: "<b>bodySmall</b> 小字"; color: Theme.bodySmall.color; font: Theme.bodySmall.font }
            }
        }
        Rectangle {
            x: 16; width: 360; height: 48
            radius: Theme.textFieldRadius
            color: Theme.textFieldFill
            Text {
                x: Theme.textFieldPaddingHorizontal; anchors.verticalCenter: parent.verticalCenter
                text: "搜索"
                color: Theme.textFieldHint.color
                font: Theme.textFieldHint.font
            }
        }
        Row {
            x: 16; spacing: 16
        Rectangle {
            width: 200; height: 48
            radius: Theme.raisedButtonRadius
            color: Theme.raisedButtonBackground
            Text {
                anchors.centerIn: parent
                text: "发送"
                color: Theme.raisedButtonText.color
                font: Theme.raisedButtonText.font
            }
        }
        AppTextButton { objectName: "cancel"; text: "取消"; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
)";

} // namespace

class TestThemeScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchingModeRepaintsTheLoadedScreen();
};

void TestThemeScreen::switchingModeRepaintsTheLoadedScreen()
{
    ScreenFixture screen(QSize(480, 400));
    auto desktop = std::make_shared<testing::FakeColorScheme>();
    // Replaces the desktop scheme before the QML is loaded, so the bindings take their first
    // values from the fake and the machine's own setting has no say.
    screen.container.overrideWithValue<SystemColorScheme>(systemColorSchemeProvider, desktop);
    QVERIFY(screen.loadQml(kFrame));
    // Looked up once and reused after the switch: the later colour check reads this same object,
    // which a reload would have replaced.
    QObject *title = screen.findObject(QStringLiteral("title"));
    QVERIFY(title);

    // Sample points: the page below the content, and the top bar beside its title.
    const QPoint page(400, 380);
    // x 470 lies 10 pixels from the right edge of the 480 wide screen, clear of the title that
    // begins at x 16, and y 10 lies inside the bar's height of 56. The page point at y 380 is 20
    // pixels above the bottom edge.
    const QPoint topBar(470, 10);

    const QImage light = screen.grab(QStringLiteral("theme_light"));
    // Page and top bar are expected to share a colour in both themes, so sampling both shows that
    // the two bindings were each repainted.
    QCOMPARE(light.pixelColor(page), QColor(0xFFF7F7F7));
    QCOMPARE(light.pixelColor(topBar), QColor(0xFFF7F7F7));
    QCOMPARE(title->property("color").value<QColor>(), QColor(Qt::black));

    // The mode flips on the loaded screen: no reload, the very next frame is dark.
    screen.container.read(themeModeProvider)->setThemeMode(ThemeMode::dark);
    const QImage dark = screen.grab(QStringLiteral("theme_dark"));
    QCOMPARE(dark.pixelColor(page), QColor(Qt::black));
    QCOMPARE(dark.pixelColor(topBar), QColor(Qt::black));
    QCOMPARE(title->property("color").value<QColor>(), QColor(Qt::white));
    // Hovered after the switch, so the theme_dark_hover picture is taken in the dark theme.
    QVERIFY(screen.hover(QStringLiteral("cancel")));
    screen.grab(QStringLiteral("theme_dark_hover"));

    // Back to "system" with a light desktop that then turns dark.
    screen.container.read(themeModeProvider)->setThemeMode(ThemeMode::system);
    // The desktop has been light all along, so leaving the explicit mode turns the page light
    // again; from here on setDark() changes the picture.
    QCOMPARE(screen.grab(QStringLiteral("theme_system_light")).pixelColor(page), QColor(0xFFF7F7F7));
    desktop->setDark(true);
    QCOMPARE(screen.grab(QStringLiteral("theme_system_dark")).pixelColor(page), QColor(Qt::black));
}

QTEST_MAIN(TestThemeScreen)
#include "tst_theme_screen.moc"
