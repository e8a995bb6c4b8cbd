/*
 * Checks how a chat wallpaper becomes what is painted. A table of ChatBackground values, each with
 * a light or dark flag, goes through a bare ChatBackgroundStyle, and its solid colour, gradient,
 * image URL and pattern are compared. Two tests call the static image URL and pattern functions
 * directly, with no widget involved. The last test loads the widget in a ScreenFixture and writes
 * to chatBackgroundProvider, which covers the path from changed state to the style object and the
 * pattern item; there the screen must settle after each write before anything is read back.
 */
#include <QtTest>

#include "core/theme/chat_background.h"
#include "core/theme/chat_background_notifier.h"
#include "core/theme/theme_provider.h"
#include "features/chat/widgets/chat_background/chat_background_pattern.h"
#include "features/chat/widgets/chat_background/chat_background_style.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Colours are compared as #aarrggbb text, so a wrong alpha fails too and a mismatch prints
// readable values. An empty list stays empty, which is what the solid rows expect.
QStringList names(const QVariantList &colors)
{
    QStringList result;
    for (const QVariant &color : colors)
        result.append(color.value<QColor>().name(QColor::HexArgb));
    return result;
}

// Works on its own copy, so a background shared by several rows keeps its stops. The type is left
// alone, which allows pairs such as a pattern that also carries stops.
ChatBackground withGradient(ChatBackground background, QList<quint32> stops)
{
    background.gradient = std::move(stops);
    return background;
}

} // namespace

class TestChatBackgroundWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void style_data();
    void style();
    void imagePathsStayInside_data();
    void imagePathsStayInside();
    void patternIsTintedAndCovers();
    void followsTheStoredWallpaper();
};

void TestChatBackgroundWidget::style_data()
{
    QTest::addColumn<ChatBackground>("background");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("solid"); // "" when not solid
    QTest::addColumn<QStringList>("gradient");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("patternColor"); // "" without a pattern
    QTest::addColumn<double>("patternOpacity");

    // Expected wherever no stored stops are used: three stops in light, two in dark.
    const QStringList lightDefault{"#ffe8d5e0", "#ffd4c5e0", "#ffc5d0e8"};
    const QStringList darkDefault{"#ff1a1a2e", "#ff16213e"};
    ChatBackground solidNone;
    solidNone.type = ChatBackgroundType::solid;
    ChatBackground pattern;
    pattern.type = ChatBackgroundType::pattern;
    ChatBackground noImage;
    noImage.type = ChatBackgroundType::image;

    // For a solid background the gradient must be empty, not the default one. The closing 0.0 only
    // fills the column, since the opacity is not compared when no pattern is shown.
    QTest::newRow("solid colour") << ChatBackground::solid(0xFF112233) << false << "#ff112233" << QStringList{}
                                  << "" << "" << 0.0;
    QTest::newRow("solid without colour, light") << solidNone << false << "#ffdfe7eb" << QStringList{} << "" << "" << 0.0;
    QTest::newRow("solid without colour, dark") << solidNone << true << "#ff000000" << QStringList{} << "" << "" << 0.0;
    QTest::newRow("stored gradient") << ChatBackground::linear({0xFF010203, 0xFF040506}) << true << ""
                                     << QStringList{"#ff010203", "#ff040506"} << "" << "#ffffffff" << 0.08;
    QTest::newRow("gradient without stops, light") << withGradient(ChatBackground::linear({}), {}) << false << ""
                                                   << lightDefault << "" << "#ffffffff" << 0.15;
    // One stored stop that must not come through: the type alone selects the theme's default
    // gradient.
    QTest::newRow("pattern ignores stored stops") << withGradient(pattern, {0xFF010203}) << true << "" << darkDefault << ""
                                                  << "#ffffffff" << 0.08;
    // The opposite of the pattern row: an image type with nothing to load does use its stored
    // stop, even a single one, and takes the gradient's white pattern at 0.15.
    QTest::newRow("image without a path") << withGradient(noImage, {0xFF010203}) << false << "" << QStringList{"#ff010203"}
                                          << "" << "#ffffffff" << 0.15;
    // With an image to show, the default gradient is still expected, and the pattern changes:
    // black in light, white in dark, at 0.1 in both themes.
    QTest::newRow("web image, light") << ChatBackground::image(QStringLiteral("https://cdn.example.com/w.jpg")) << false
                                      << "" << lightDefault << "https://cdn.example.com/w.jpg" << "#ff000000" << 0.1;
    QTest::newRow("asset image, dark") << ChatBackground::image(QStringLiteral("assets/images/w.png")) << true << ""
                                       << darkDefault << "qrc:/app/assets/images/w.png" << "#ffffffff" << 0.1;
}

void TestChatBackgroundWidget::style()
{
    QFETCH(ChatBackground, background);
    QFETCH(bool, dark);
    QFETCH(QString, solid);
    QFETCH(QStringList, gradient);
    QFETCH(QString, image);
    QFETCH(QString, patternColor);
    QFETCH(double, patternOpacity);
    ChatBackgroundStyle style;
    style.setDark(dark);
    style.setBackground(background);
    // The empty string doubles as the expectation that the style is not solid, so each row checks
    // the flag both ways.
    QCOMPARE(style.isSolid(), !solid.isEmpty());
    if (style.isSolid())
        QCOMPARE(style.solidColor().name(QColor::HexArgb), solid);
    QCOMPARE(names(style.gradientColors()), gradient);
    QCOMPARE(style.imageSource().toString(), image);
    // Checked for each row, with or without an image: the opacity follows the theme alone.
    QCOMPARE(style.imageOpacity(), dark ? 0.3 : 0.8);
    QCOMPARE(style.isPatternShown(), !patternColor.isEmpty());
    if (style.isPatternShown()) {
        QCOMPARE(style.patternColor().name(QColor::HexArgb), patternColor);
        QCOMPARE(style.patternOpacity(), patternOpacity);
    }
}

void TestChatBackgroundWidget::imagePathsStayInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");

    QTest::newRow("web") << "http://example.com/a.png" << "http://example.com/a.png";
    QTest::newRow("asset") << "assets/images/a.png" << "qrc:/app/assets/images/a.png";
    // The leading ".." steps are used up at the resource root, so three of them still end below
    // qrc:/app/.
    QTest::newRow("way up") << "../../../etc/passwd" << "qrc:/app/etc/passwd";
    QTest::newRow("absolute") << "/etc/passwd" << "qrc:/app/etc/passwd";
    // The scheme is kept as a plain folder name and the three slashes shrink to one, so the result
    // is a resource path and not a local file URL.
    QTest::newRow("file scheme") << "file:///etc/passwd" << "qrc:/app/file:/etc/passwd";
}

void TestChatBackgroundWidget::imagePathsStayInside()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    const QUrl made = ChatBackgroundStyle::imageUrl(path);
    QCOMPARE(made.toString(), url);
    // Checked apart from the text because the scheme decides where Qt reads from: anything that is
    // not a web address has to stay in the resources.
    if (!path.startsWith(QLatin1String("http")))
        QCOMPARE(made.scheme(), QStringLiteral("qrc"));
}

void TestChatBackgroundWidget::patternIsTintedAndCovers()
{
    const QColor tint = QColor::fromRgba(0xFF336699);
    // Wider than the picture's own shape: it is scaled up to cover the width.
    const QImage image = ChatBackgroundPattern::render(ChatBackgroundStyle::kPattern, QSize(900, 300), tint);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(900, 300));
    int drawn = 0;
    // Every third pixel both ways gives 300 x 100 = 30,000 samples instead of 270,000.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QColor pixel = QColor::fromRgba(image.pixel(x, y));
            // Only fully opaque pixels are compared. Soft edges have partial alpha, and their
            // colour may be off by rounding.
            if (pixel.alpha() == 255) {
                ++drawn;
                QCOMPARE(pixel.rgb(), tint.rgb());
            }
        }
    }
    // Without this a fully transparent picture would pass, as the loop would have compared
    // nothing.
    QVERIFY(drawn > 0);
    // Only the module's resources are read.
    QVERIFY(ChatBackgroundPattern::render(QUrl::fromLocalFile(QStringLiteral("/etc/hostname")), QSize(10, 10), tint).isNull());
}

void TestChatBackgroundWidget::followsTheStoredWallpaper()
{
    ScreenFixture screen;
    QQuickItem *widget = screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("ChatBackgroundWidget"));
    QVERIFY(widget);
    auto *style = screen.find<ChatBackgroundStyle>(QStringLiteral("chatBackgroundStyle"));
    QVERIFY(style);
    // The starting wallpaper must not be solid, or the check after setSolidColor would prove
    // nothing.
    QVERIFY(!style->isSolid());
    screen.grab(QStringLiteral("chat_background_default_light"));
    screen.container.read(chatBackgroundProvider)->setSolidColor(0xFF204060);
    screen.settle();
    QVERIFY(style->isSolid());
    QCOMPARE(style->solidColor(), QColor::fromRgba(0xFF204060));
    // The pattern item stays in the scene and is only hidden, so it can be looked up here and must
    // show again once a gradient is set.
    QVERIFY(!screen.find(QStringLiteral("chatBackgroundPattern"))->isVisible());
    screen.setDarkTheme(true);
    screen.container.read(chatBackgroundProvider)->setGradient({0xFF303050, 0xFF101020, 0xFF000000}, 3);
    screen.settle();
    // The stops must arrive in the order they were stored. The extra parentheses keep the commas
    // of the list from splitting the macro's arguments.
    QCOMPARE(names(style->gradientColors()), (QStringList{"#ff303050", "#ff101020", "#ff000000"}));
    QVERIFY(screen.find(QStringLiteral("chatBackgroundPattern"))->isVisible());
    screen.grab(QStringLiteral("chat_background_gradient_dark"));
}

// The class with Q_OBJECT is declared in this source file, so its moc output is included below,
// after the full declaration.
QTEST_MAIN(TestChatBackgroundWidget)
#include "tst_chat_background_widget.moc"
