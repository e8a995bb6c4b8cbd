/*
 * Checks the identity views against fixed expected values at two levels. PremiumWidgetStyle is
 * tested directly as a plain object, for periods, opacities and gradient colours; the QML views
 * are loaded into a ScreenFixture, found by objectName and read through their properties.
 * Table-driven tests take their rows from a matching _data slot. Most view tests follow one order:
 * prepare theme or motion, load, settle, then read, since layout results are not dependable before
 * settling. The last test puts the views together in one scene and grabs it in both themes.
 */
#include <QtTest>

#include "core/ui/motion.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/widgets/gradient_name_text.h"
#include "shared/widgets/premium_widget_style.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using testing::heapText;
using testing::FakeReply;
using testing::ScreenFixture;

// The identity views: coloured names with their chip, the emoji status, the official badge
// and the membership chip, card and tinted box, with the look of each tier.
class TestIdentityViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs slots by name: it calls premiumLook_data() first, then runs premiumLook() once
    // for each row, with QFETCH reading that row's columns. Renaming one of a pair without the
    // other breaks the link.
    void premiumLook_data();
    void premiumLook();
    void tintFollowsEvenlySpreadStops();
    void nameColours_data();
    void nameColours();
    void gradientNameElides();
    void chipOnlyForANormalisedTier();
    void restartsWhenItsTierChanges_data();
    void restartsWhenItsTierChanges();
    void sheenCrossesTheCard();
    void emojiStatus_data();
    void emojiStatus();
    void badgeAndContainer();
    void gallery();
};

namespace {

// Builds a scene holding a single item of the given QML type and returns that item, or null when
// the QML does not load, so callers check the result before using it. The input names must be
// properties the type declares: setProperty() with an unknown name merely adds a dynamic property
// that no binding reads.
QQuickItem *loadOne(ScreenFixture &screen, const QByteArray &type, const QVariantMap &inputs)
{
    // The wrapping Item imposes no size on its child, so the view's width and height come from the
    // view itself or from the inputs.
    if (!screen.loadQml("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nItem { " + type + " { objectName: \"view\" } }"))
        return nullptr;
    QQuickItem *view = screen.find(QStringLiteral("view"));
    // Inputs are set after creation, so the view has to react to property changes instead of
    // reading them as initial values. QVariantMap is sorted, which makes the order alphabetical:
    // defaultColor, then name, then nicknameColor.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        view->setProperty(it.key().toUtf8().constData(), it.value());
    // Without this, bindings and layout that wait for the event loop could still show the state
    // from before the inputs.
    screen.settle();
    return view;
}

// Compares with an absolute tolerance because some expected values are 0, where a relative
// comparison such as qFuzzyCompare() does not work. The margin absorbs rounding in sums such as
// 0.16 - 0.04.
bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 1e-9;
}

} // namespace

void TestIdentityViews::initTestCase()
{
    // Sends QStandardPaths to separate test locations, so caches and settings of a real user are
    // neither read nor changed. It has to happen before a test asks for such a path, which is why
    // it sits in the slot that runs first.
    QStandardPaths::setTestModeEnabled(true);
}

void TestIdentityViews::premiumLook_data()
{
    // Each row streams its values in this column order and with these exact types. Whole numbers
    // in qreal columns are therefore written 24.0, as a plain 24 would be an int and Qt Test
    // rejects the mismatch.
    QTest::addColumn<QString>("premiumType");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("chipPeriod");
    QTest::addColumn<int>("cardPeriod");
    QTest::addColumn<qreal>("chipShadowAtOne"); // opacity at v = 1 (0: static chip)
    QTest::addColumn<qreal>("cardBorder");
    QTest::addColumn<qreal>("cardShadowAtOne");
    QTest::addColumn<qreal>("cardBlurAtOne");
    QTest::addColumn<qreal>("secondShadow");
    QTest::addColumn<qreal>("sheen");
    QTest::newRow("yearly dark") << QStringLiteral("yearly") << true << 2400 << 3200 << 0.26 << 0.24 << 0.16 << 24.0 << 0.24 << 0.42;
    QTest::newRow("yearly light") << QStringLiteral("yearly") << false << 2400 << 3200 << 0.26 << 0.16 << 0.12 << 24.0 << 0.10 << 0.42;
    QTest::newRow("quarterly dark") << QStringLiteral("quarterly") << true << 1500 << 1900 << 0.24 << 0.22 << 0.15 << 22.0 << 0.0 << 0.32;
    QTest::newRow("quarterly light") << QStringLiteral("quarterly") << false << 1500 << 1900 << 0.24 << 0.12 << 0.10 << 22.0 << 0.0 << 0.32;
    // Taken as given: wording that would normalise to a tier is no tier here.
    QTest::newRow("annual wording") << QStringLiteral("Annual member") << true << 1500 << 1900 << 0.0 << 0.22 << 0.14 << 18.0 << 0.0 << 0.32;
    // A state such as "warning" has a static chip: shadow opacity 0 even at v = 1. Its periods and
    // sheen width equal the quarterly ones, while its card shadow is weaker, 0.08 against 0.10,
    // and its blur smaller, 18 against 22.
    QTest::newRow("state light") << QStringLiteral("warning") << false << 1500 << 1900 << 0.0 << 0.12 << 0.08 << 18.0 << 0.0 << 0.32;
}

void TestIdentityViews::premiumLook()
{
    QFETCH(QString, premiumType);
    QFETCH(bool, dark);
    PremiumWidgetStyle style;
    // The trip through UTF-8 yields a string with its own buffer instead of one sharing the
    // literal's static data, so the style has to recognise the tier by its characters.
    style.setPremiumType(QString::fromUtf8(premiumType.toUtf8()));
    style.setDark(dark);
    QTEST(style.chipPeriod(), "chipPeriod");
    QTEST(style.cardPeriod(), "cardPeriod");
    QFETCH(qreal, chipShadowAtOne);
    // QColor stores alpha as an integer, so reading it back as a fraction may be slightly off.
    // With 8-bit alpha one step is 1/255, about 0.004, which fits within 0.01 but not within the
    // margin of near().
    QVERIFY(qAbs(style.chipShadow(1).alphaF() - chipShadowAtOne) < 0.01);
    // Ties the chip's border to premium() in both directions: a premium tier must have a visible
    // one, and any other type a fully transparent one.
    QCOMPARE(style.chipBorder().alpha() > 0, style.premium());
    QFETCH(qreal, cardBorder);
    QVERIFY(near(style.cardBorderOpacity(), cardBorder));
    QFETCH(qreal, cardShadowAtOne);
    QVERIFY(near(style.cardShadowOpacity(1), cardShadowAtOne));
    QFETCH(qreal, cardBlurAtOne);
    QVERIFY(near(style.cardShadowBlur(1), cardBlurAtOne));
    QFETCH(qreal, secondShadow);
    QVERIFY(near(style.cardSecondShadowOpacity(), secondShadow));
    QFETCH(qreal, sheen);
    QVERIFY(near(style.sheenWidth(), sheen));
    // Only premium tiers have shadows that grow with v by these fixed amounts. For "yearly dark"
    // the card goes from 0.12 at v = 0 to 0.16 at v = 1, and the chip from 0.18 to 0.26. The other
    // rows have a chip shadow of 0, so subtracting 0.08 would give a negative opacity.
    if (style.premium()) {
        // At rest the shadows start from their base.
        QVERIFY(near(style.cardShadowOpacity(0), cardShadowAtOne - 0.04));
        QVERIFY(qAbs(style.chipShadow(0).alphaF() - (chipShadowAtOne - 0.08)) < 0.01);
    }
}

void TestIdentityViews::tintFollowsEvenlySpreadStops()
{
    // One style object is reused for all three types, so this also shows that changing the type
    // replaces the earlier stops.
    PremiumWidgetStyle style;
    style.setPremiumType(heapText("neutral")); // two stops
    // Colours are written as AARRGGBB, with the tint's strength in the first byte: 0x24 is 36/255,
    // about 0.14. With two stops, positions 0 and 1 give the stops themselves, without blending.
    QCOMPARE(style.inlineGradientAt(0).rgba(), 0x2494A3B8u);
    QCOMPARE(style.inlineGradientAt(1).rgba(), 0x1A64748Bu);
    style.setPremiumType(heapText("yearly")); // three stops
    // Three evenly spread stops sit at 0, 0.5 and 1, so 0.5 must return the middle one unblended.
    // Position 2 lies past the end and must still give a defined colour.
    QCOMPARE(style.inlineGradientAt(0.5).rgba(), 0x24B78A32u);
    QCOMPARE(style.inlineGradientAt(2).rgba(), 0x160D0A05u);
    QVERIFY(style.themed());
    // An unknown type is accepted but counts as not themed. badgeAndContainer() shows the visible
    // effect: a "gold" container has no tint.
    style.setPremiumType(heapText("gold"));
    QVERIFY(!style.themed());
}

void TestIdentityViews::nameColours_data()
{
    QTest::addColumn<QString>("nicknameColor");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QVariant>("defaultColor");
    // The length of this list selects the checks: one colour expects the plain text, two expect
    // the gradient text with these start and end colours.
    QTest::addColumn<QList<quint32>>("colours"); // one: solid, two: the gradient's ends
    // The name piece is found wherever it stands between the commas, here after a bg piece. An
    // invalid QVariant in the third column means that no default colour is given to the view.
    QTest::newRow("gradient 9") << QStringLiteral("bg:3,name:9") << false << QVariant() << QList<quint32>{0xFF54C7A6, 0xFFB8E986};
    QTest::newRow("solid 2") << QStringLiteral("name:2") << true << QVariant() << QList<quint32>{0xFFF5A623};
    QTest::newRow("no name piece, light") << QStringLiteral("bg:1") << false << QVariant() << QList<quint32>{0xFF000000};
    // The blank makes the second piece " name:4", which does not count as a name piece. The name
    // falls back to the base colour, white in the dark theme and black in the light one.
    QTest::newRow("blank after comma, dark") << QStringLiteral("bg:1, name:4") << true << QVariant() << QList<quint32>{0xFFFFFFFF};
    // A hex value is not read as a name colour, so the base applies, and a given defaultColor
    // takes the place of the theme's black or white.
    QTest::newRow("hex colour, given base") << QStringLiteral("#FF0000") << false << QVariant(QColor(0xFF336699))
                                            << QList<quint32>{0xFF336699};
    // An index past the end of the colours still gives a gradient instead of falling back to the
    // base colour.
    QTest::newRow("index clamped") << QStringLiteral("name:42") << false << QVariant() << QList<quint32>{0xFFE05656, 0xFF9B7CE0};
}

void TestIdentityViews::nameColours()
{
    QFETCH(QString, nicknameColor);
    QFETCH(bool, dark);
    QFETCH(QVariant, defaultColor);
    QFETCH(QList<quint32>, colours);
    ScreenFixture screen;
    // The theme is set before loading, so the fallback colour is already resolved against it when
    // the view is built.
    screen.setDarkTheme(dark);
    QVariantMap inputs{{"name", heapText("Alice")}, {"nicknameColor", QString::fromUtf8(nicknameColor.toUtf8())}};
    // Skipping the invalid value leaves the property untouched, so the view's own base colour is
    // what gets tested.
    if (defaultColor.isValid())
        inputs.insert("defaultColor", defaultColor);
    QQuickItem *view = loadOne(screen, "ColoredNameWidget", inputs);
    QVERIFY(view);
    auto *plain = screen.find(QStringLiteral("coloredName"));
    auto *gradient = screen.find<GradientNameText>(QStringLiteral("gradientName"));
    // Both text items exist in every case and exactly one may be visible, otherwise the name would
    // be drawn twice or not at all.
    QCOMPARE(gradient->isVisible(), colours.size() == 2);
    QCOMPARE(plain->isVisible(), colours.size() == 1);
    if (colours.size() == 2) {
        QCOMPARE(gradient->startColor().rgba(), colours.at(0));
        QCOMPARE(gradient->endColor().rgba(), colours.at(1));
        // With no width given, the short name stays whole on a single line, without an ellipsis.
        QCOMPARE(gradient->lines(), QStringList{QStringLiteral("Alice")});
    } else {
        QCOMPARE(plain->property("color").value<QColor>().rgba(), colours.at(0));
    }
    // No premiumType was passed in, so the chip must stay hidden whatever the colour.
    QVERIFY(!screen.find(QStringLiteral("nameChip"))->isVisible());
}

void TestIdentityViews::gradientNameElides()
{
    ScreenFixture screen;
    QQuickItem *view = loadOne(screen, "ColoredNameWidget",
                               {{"name", heapText("A very long display name that cannot fit")},
                                {"nicknameColor", heapText("name:10")},
                                {"premiumType", heapText("yearly")},
                                {"width", 160}});
    QVERIFY(view);
    auto *gradient = screen.find<GradientNameText>(QStringLiteral("gradientName"));
    QQuickItem *chip = screen.find(QStringLiteral("nameChip"));
    // The name gives way; the chip keeps its place inside the row.
    QCOMPARE(gradient->lines().size(), 1);
    // U+2026 is the single ellipsis character. The size check above ends the test on failure, so
    // first() is not reached with an empty list.
    QVERIFY(gradient->lines().first().endsWith(QChar(0x2026)));
    // The row is filled exactly: name, a gap of 4 and chip add up to the given width of 160. The
    // name is thus cut to what the chip leaves over.
    QCOMPARE(gradient->width() + 4 + chip->width(), 160.0);
    QVERIFY(chip->isVisible());

    // A second line does not make this name fit, so the ellipsis moves to the end of line two. The
    // layout must settle again before the lines are read.
    view->setProperty("maxLines", 2);
    screen.settle();
    QCOMPARE(gradient->lines().size(), 2);
    QVERIFY(gradient->lines().last().endsWith(QChar(0x2026)));
}

void TestIdentityViews::chipOnlyForANormalisedTier()
{
    // The same wording goes to both types on purpose. ColoredNameWidget reduces "Pro Annual plan"
    // to "yearly" before handing it to its chip, whereas PremiumChip used directly takes it as
    // given, finds no tier and stays static.
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Column {
    ColoredNameWidget { objectName: "name"; name: "Bo"; premiumType: "Pro Annual plan" }
    PremiumChip { objectName: "direct"; label: "PRO"; premiumType: "Pro Annual plan" }
    ColoredNameWidget { objectName: "monthly"; name: "Cy"; premiumType: "monthly" }
}
)"));
    QQuickItem *nameChip = screen.find(QStringLiteral("nameChip"));
    QVERIFY(nameChip->isVisible());
    QCOMPARE(nameChip->property("premiumType").toString(), QStringLiteral("yearly"));
    QCOMPARE(nameChip->property("label").toString(), QStringLiteral("PRO"));
    auto *fill = nameChip->findChild<QQuickItem *>(QStringLiteral("premiumChipFill"));
    // The border is a grouped property, so its width is read through the object it holds. Width 1
    // marks a chip with a tier, width 0 a static one.
    QCOMPARE(fill->property("border").value<QObject *>()->property("width").toInt(), 1);

    QQuickItem *direct = screen.find(QStringLiteral("direct"));
    auto *directFill = direct->findChild<QQuickItem *>(QStringLiteral("premiumChipFill"));
    QCOMPARE(directFill->property("border").value<QObject *>()->property("width").toInt(), 0); // static
    auto *label = direct->findChild<QQuickItem *>(QStringLiteral("premiumChipLabel"));
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), 10);
    QCOMPARE(label->property("font").value<QFont>().weight(), QFont::Bold);

    QQuickItem *monthly = screen.find(QStringLiteral("monthly"));
    // The search is limited to the monthly widget because the first one also contains a nameChip.
    // The chip item exists even without a tier; it is merely invisible.
    QVERIFY(!screen.findAll(QStringLiteral("nameChip"), monthly).value(0)->isVisible()); // no tier, no chip
}

void TestIdentityViews::restartsWhenItsTierChanges_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("chip") << QByteArray("PremiumChip");
    QTest::newRow("card") << QByteArray("PremiumCard");
}

void TestIdentityViews::restartsWhenItsTierChanges()
{
    QFETCH(QByteArray, type);
    ScreenFixture screen;
    // The test waits for v to move, so motion has to be on. It is switched on before the view is
    // created, so the animation can start with it.
    Motion::setEnabled(screen.engine, true);
    QQuickItem *view = loadOne(screen, type, {{"premiumType", heapText("yearly")}});
    QVERIFY(view);
    QTRY_VERIFY(view->property("v").toReal() > 0.05);
    // The new string has equal text, so this is no change and must not reset v. No events are
    // processed between the wait above and the next check, so v cannot have wrapped round to 0 by
    // itself.
    view->setProperty("premiumType", heapText("yearly")); // unchanged: keeps running
    QVERIFY(view->property("v").toReal() > 0.05);
    view->setProperty("premiumType", heapText("quarterly"));
    // Read straight after the change with no event loop turn in between, so the reset has to
    // happen within the property change itself. The wait that follows shows that the animation
    // runs on from there.
    QCOMPARE(view->property("v").toReal(), 0.0);
    QTRY_VERIFY(view->property("v").toReal() > 0.05);
}

void TestIdentityViews::sheenCrossesTheCard()
{
    ScreenFixture screen;
    QQuickItem *card = loadOne(screen, "PremiumCard", {{"premiumType", heapText("quarterly")}, {"width", 300}, {"height", 100}});
    QVERIFY(card);
    QQuickItem *sheen = screen.find(QStringLiteral("premiumCardSheen"));
    QVERIFY(sheen->isVisible());
    // The quarterly sheen width of 0.32 times 300 gives 96, which leaves 300 - 96 = 204 for the
    // band to travel.
    QCOMPARE(sheen->property("bandWidth").toReal(), 96.0); // 32 % of the width
    // From beyond the left edge to beyond the right one.
    QVERIFY(near(sheen->property("bandLeft").toReal(), -0.1 * 204));
    card->setProperty("v", 1.0);
    QVERIFY(near(sheen->property("bandLeft").toReal(), 1.1 * 204));

    // Clearing the type on a live card must hide the sheen too, not just leave it out when a card
    // is created without a tier.
    card->setProperty("premiumType", QString());
    QVERIFY(!sheen->isVisible());
}

void TestIdentityViews::emojiStatus_data()
{
    QTest::addColumn<QString>("emoji");
    QTest::addColumn<QString>("shown");
    // The default QSizeF() is invalid (-1 by -1) and means the size is not checked, since that of
    // a drawn character depends on the font. QSizeF(0, 0) is valid, so the "none" row does require
    // an empty box.
    QTest::addColumn<QSizeF>("box");
    QTest::newRow("table emoji") << QStringLiteral("🔥") << QStringLiteral("animation") << QSizeF(20, 20);
    // U+FE0F is the variation selector that asks for the emoji form. The heart has to find its
    // animation with the selector attached.
    QTest::newRow("heart with selector") << QStringLiteral("\u2764\uFE0F") << QStringLiteral("animation") << QSizeF(20, 20);
    QTest::newRow("other emoji") << QStringLiteral("🍕") << QStringLiteral("text") << QSizeF();
    QTest::newRow("none") << QStringLiteral("") << QStringLiteral("nothing") << QSizeF(0, 0);
}

void TestIdentityViews::emojiStatus()
{
    QFETCH(QString, emoji);
    QFETCH(QString, shown);
    QFETCH(QSizeF, box);
    ScreenFixture screen;
    QQuickItem *view = loadOne(screen, "EmojiStatusWidget", {{"emoji", QString::fromUtf8(emoji.toUtf8())}, {"size", 20}});
    QVERIFY(view);
    QCOMPARE(view->property("shown").toString(), shown);
    QQuickItem *text = screen.find(QStringLiteral("emojiStatusText"));
    if (box.isValid())
        QCOMPARE(view->size(), box);
    if (shown == u"text") {
        QVERIFY(text->isVisible());
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 17); // 0.85 × 20
    }
    if (shown == u"animation") {
        QQuickItem *player = screen.findAll(QStringLiteral("lottieAnimation"), view).value(0);
        QVERIFY(player);
        // The player gets to this status some time after the view has settled, so the test polls
        // for it. The fallback text is checked afterwards, once the animation has taken over.
        QTRY_COMPARE(player->property("status").toInt(), 2);
        QVERIFY(!text->isVisible());
    }
}

void TestIdentityViews::badgeAndContainer()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Column {
    OfficialBadge { objectName: "badge"; size: 22 }
    PremiumContainer { objectName: "tinted"; premiumType: "warning"; Text { text: "state"; width: 50; height: 20 } }
    PremiumContainer { objectName: "plain"; premiumType: "gold"; Text { text: "plain"; width: 50; height: 20 } }
}
)"));
    QQuickItem *badge = screen.find(QStringLiteral("badge"));
    QCOMPARE(badge->size(), QSizeF(22, 22));
    QQuickItem *check = screen.find(QStringLiteral("officialBadgeCheck"));
    // For size 22 the check mark is 12.1 wide, a fraction that must not be rounded to whole
    // pixels.
    QVERIFY(near(check->width(), 0.55 * 22));
    QCOMPARE(check->parentItem(), badge); // beside the rosette, never repainted by it
    QCOMPARE(screen.find(QStringLiteral("officialBadgeRosette"))->property("t").toReal(), 0.0);

    QQuickItem *tinted = screen.find(QStringLiteral("tinted"));
    // The container takes its size from its content, 50 by 20, and adds no padding. The untinted
    // one below must measure the same, so the tint never shifts the layout.
    QCOMPARE(tinted->size(), QSizeF(50, 20));
    QVERIFY(tinted->findChild<QQuickItem *>(QStringLiteral("premiumContainerTint"))->isVisible());
    QQuickItem *plain = screen.find(QStringLiteral("plain"));
    QCOMPARE(plain->size(), QSizeF(50, 20));
    QVERIFY(!plain->findChild<QQuickItem *>(QStringLiteral("premiumContainerTint"))->isVisible());
}

void TestIdentityViews::gallery()
{
    ScreenFixture screen(QSize(640, 560));
    // Set before loading, because the avatar asks for its picture as soon as it exists. The reply
    // claims to be a PNG, but its body cannot be decoded, which forces the failure path.
    screen.backend.setRoute("GET", QStringLiteral("/uploads/broken.png"), FakeReply::raw("oops", "image/png"));
    // Must be registered before the warning appears. Qt Test also fails the test if an expected
    // message never arrives, so this checks that the broken picture is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QML Image: no avatar picture")));
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    PremiumWidgetStyle { id: yearlyStyle; premiumType: "yearly"; dark: Theme.dark }
    PremiumWidgetStyle { id: quarterlyStyle; premiumType: "quarterly"; dark: Theme.dark }
    Column {
        x: 16; y: 16; spacing: 14
        Row {
            spacing: 16
            AvatarWidget { name: "alice"; size: 52 }
            AvatarWidget { objectName: "failed"; name: "bob"; size: 52; avatarUrl: "/uploads/broken.png"; userId: "u-2" }
            AvatarWidget { name: "张三丰"; size: 52; premiumType: "yearly" }
            AvatarWidget { name: "Quinn"; size: 52; premiumType: "quarterly" }
            AvatarWidget { name: "群聊"; size: 52; borderRadius: 14; premiumType: "Annual" }
            AvatarWidget { name: ""; size: 52 }
        }
        Row {
            spacing: 10
            ColoredNameWidget { name: "Alice"; nicknameColor: "name:2"; fontSize: 17 }
            ColoredNameWidget { name: "渐变名字 Gradient"; nicknameColor: "bg:3,name:9"; fontSize: 17; premiumType: "annual" }
            ColoredNameWidget { name: "Plain"; fontSize: 17; premiumType: "SEASON" }
            OfficialBadge { size: 16; anchors.verticalCenter: parent.verticalCenter }
            EmojiStatusWidget { emoji: "🔥"; size: 20 }
            EmojiStatusWidget { emoji: "🍕"; size: 20 }
            EmojiStatusWidget { emoji: "" ; size: 20 }
        }
        Row {
            spacing: 8
            ColoredNameWidget { width: 200; name: "A display name far too long to fit in this row"; nicknameColor: "name:13"; premiumType: "yearly" }
            ColoredNameWidget { width: 150; name: "Another very long plain name"; premiumType: "quarterly" }
            ColoredNameWidget { name: ""; nicknameColor: "name:9" }
            OfficialBadge { size: 22 }
        }
        Row {
            spacing: 8
            PremiumChip { label: "PRO"; premiumType: "yearly" }
            PremiumChip { label: "PRO"; premiumType: "quarterly" }
            PremiumChip { label: "即将到期"; premiumType: "warning" }
            PremiumChip { label: "已过期"; premiumType: "neutral" }
            PremiumContainer { premiumType: "yearly"; borderRadius: 8
                Text { text: "年度会员"; color: Theme.onSurface; leftPadding: 8; rightPadding: 8; topPadding: 3; bottomPadding: 3 } }
            PremiumContainer { premiumType: "warning"; borderRadius: 8
                Text { text: "warning"; color: Theme.onSurface; leftPadding: 8; rightPadding: 8; topPadding: 3; bottomPadding: 3 } }
        }
        Row {
            spacing: 16
            PremiumCard {
                width: 190; premiumType: "yearly"; gradientColors: yearlyStyle.cardGradient(Theme.card)
                Column { spacing: 4
                    Text { text: "年度会员"; color: Theme.onSurface; font.pixelSize: 16; font.bold: true }
                    Text { text: "Yearly membership"; color: Theme.onSurface } }
            }
            PremiumCard {
                width: 190; premiumType: "quarterly"; gradientColors: quarterlyStyle.cardGradient(Theme.card)
                Column { spacing: 4
                    Text { text: "季度会员"; color: Theme.onSurface; font.pixelSize: 16; font.bold: true }
                    Text { text: "Quarterly membership"; color: Theme.onSurface } }
            }
            PremiumCard {
                width: 190; premiumType: ""; gradientColors: [Theme.card, Theme.card]
                Text { text: ""; color: Theme.onSurface }
            }
        }
        Row {
            spacing: 8
            Repeater {
                model: ["joy", "heart_eyes", "thinking", "thumbs_up", "heart", "fire", "party", "cat"]
                VisibleLottie { required property string modelData; asset: "assets/emoji/lottie/" + modelData + ".json"
                                width: 40; height: 40 }
            }
        }
        AnimatedEmojiText { width: 600; emojiSize: 22; text: "会员续费成功 🎉 谢谢支持 ❤️ see you 👋" }
    }
}
)"));
    // The picture depends on the animations having loaded, so every player in the scene is awaited
    // before the grab.
    for (QQuickItem *player : screen.findAll(QStringLiteral("lottieAnimation")))
        QTRY_COMPARE(player->property("status").toInt(), 2);
    // After the failed download the avatar falls back to its letter. That happens asynchronously,
    // and grabbing earlier could catch the state before it.
    QTRY_COMPARE(screen.find(QStringLiteral("failed"))->property("shown").toString(), QStringLiteral("letter"));
    // The count is static, shared by all avatars in the process. At 0, no pending prefetch can
    // change the scene between the two grabs.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    screen.settle();
    const QImage light = screen.grab(QStringLiteral("identity_views_light"));
    // The loaded scene is kept and only the theme switches, so the new colours must arrive through
    // bindings, such as dark: Theme.dark on the two styles and cardGradient(Theme.card) on the
    // cards.
    screen.setDarkTheme(true);
    const QImage dark = screen.grab(QStringLiteral("identity_views_dark"));
    QVERIFY(light != dark);
}

// Supplies main(), which creates the application object and runs the slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestIdentityViews)
#include "tst_identity_views.moc"
