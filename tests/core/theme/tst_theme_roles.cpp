/*
 * Holds the light and dark themes to rules a palette can break unnoticed: no role left out, text
 * readable on its fills, hover and selection visible, one repaint per switch. Some tests measure
 * the static ColorRoles tables directly; others build a Theme on a ThemeFixture container, switch
 * the mode and compare what the Theme returns with those tables. The completeness checks find
 * roles through Qt's property system, so a newly declared one is covered without editing the
 * loops. Colour checks go through contrast(), which blends a translucent foreground onto its
 * background before measuring.
 */
#include <cmath>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include "core/state/provider_container.h"
#include "core/theme/theme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/ui/engine_container.h"
#include "support/fake_color_scheme.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;

namespace {

// WCAG 2.0 relative luminance of an opaque sRGB colour.
double luminance(const QColor &color)
{
    // Undoes the sRGB encoding of one channel in 0..1, with a straight line near black and a power
    // curve above it. The channel 0xF7 is 247/255 = 0.969 and comes out near 0.930. The three
    // weights below add up to 1, so white gives 1, black gives 0 and a grey gives its channel's
    // value.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// `top` laid over the opaque `below`.
QColor over(const QColor &top, const QColor &below)
{
    // Blends the encoded channel values, not linear light: black at alpha 0.5 over white gives 0 *
    // 0.5 + 1 * 0.5 = 0.5. The result is opaque, so it can serve as a background in turn; the
    // alpha of `below` is not looked at.
    const double a = top.alphaF();
    const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(float(mix(top.redF(), below.redF())), float(mix(top.greenF(), below.greenF())),
                            float(mix(top.blueF(), below.blueF())));
}

// The contrast ratio of `fore`, as drawn over `back`, against `back` (1 to 21).
double contrast(const QColor &fore, const QColor &back)
{
    // The added 0.05 keeps the divisor above zero for black. Black on white gives 1.05 / 0.05 =
    // 21, and a fully clear `fore` gives 1 because it blends into `back`. Max over min makes the
    // ratio blind to which side is lighter, so tests that care about the direction compare
    // luminance instead. `back` has to be opaque; a translucent fill goes through over() first.
    const double a = luminance(over(fore, back)) + 0.05;
    const double b = luminance(back) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

struct NamedColor
{
    QString name;
    QColor color;
};

// Listed by hand, unlike declared(): a new surface role takes part in the readability test once it
// is added here.
QList<NamedColor> surfaces(const ColorRoles &c)
{
    return {{QStringLiteral("background"), c.background},         {QStringLiteral("canvas"), c.canvas},
            {QStringLiteral("surface"), c.surface},               {QStringLiteral("surfaceVariant"), c.surfaceVariant},
            {QStringLiteral("surfaceGrouped"), c.surfaceGrouped}, {QStringLiteral("surfaceRaised"), c.surfaceRaised},
            {QStringLiteral("surfaceFloating"), c.surfaceFloating}};
}

// The properties a gadget declares, in order.
template<typename Gadget>
QList<QMetaProperty> declared()
{
    // Starts at propertyOffset() to leave out inherited properties. Declaration order is kept,
    // which scalesGrowStepByStep relies on.
    const QMetaObject &meta = Gadget::staticMetaObject;
    QList<QMetaProperty> properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties.append(meta.property(i));
    return properties;
}

// The roles of a group a theme left out: a colour invalid or clear, a size zero, a text
// style unsized.
template<typename Roles>
QStringList unsetRoles(const Roles &roles)
{
    // Returns names, so comparing with an empty list prints the missing roles on failure.
    QStringList unset;
    for (const QMetaProperty &role : declared<Roles>()) {
        const QVariant value = role.readOnGadget(&roles);
        // The rule for number roles; the branches below replace it for colours and text styles. A
        // role of some other type that does not convert to a number counts as unset.
        bool set = value.toDouble() > 0;
        if (role.metaType() == QMetaType::fromType<QColor>())
            set = value.value<QColor>().isValid() && value.value<QColor>().alpha() > 0;
        else if (role.metaType() == QMetaType::fromType<TextStyle>())
            set = value.value<TextStyle>().size >= 8;
        if (!set)
            unset.append(QString::fromLatin1(role.name()));
    }
    return unset;
}

// A QML object whose one binding reads roles of every kind and counts how often it runs.
const QByteArray kProbe = "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nQtObject {\n"
                          "    property var runs: ({ count: 0 })\n"
                          "    function runCount() { return runs.count }\n"
                          "    property color probe: {\n"
                          "        runs.count += 1\n"
                          "        return Theme.caption.size + Theme.radius.md > 0 ? Theme.colors.separator\n"
                          "                                                        : Theme.bodySmall.color\n"
                          "    }\n"
                          "}\n";

// Members are built in declaration order before the constructor body runs: the scheduler exists
// when the container takes it, and `desktop`, though last, is filled when the override uses it. A
// Theme that a test builds on the container is a later local, so it is destroyed before the
// fixture.
struct ThemeFixture
{
    ThemeFixture() { container.overrideWithValue<SystemColorScheme>(systemColorSchemeProvider, desktop); }

    void setMode(ThemeMode mode) { container.read(themeModeProvider)->setThemeMode(mode); }

    testing::FakePlatform platform;
    testing::ManualScheduler scheduler;
    ProviderContainer container{scheduler};
    std::shared_ptr<testing::FakeColorScheme> desktop = std::make_shared<testing::FakeColorScheme>();
};

} // namespace

class TestThemeRoles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bothThemesGiveEveryRole_data();
    void bothThemesGiveEveryRole();
    void scalesGrowStepByStep();
    void aSwitchSignalsOnce();
    void aBindingRunsOncePerSwitch();
    void textStaysReadableOnEverySurface_data();
    void textStaysReadableOnEverySurface();
    void statesShowOnTheSurface_data();
    void statesShowOnTheSurface();
    void profileRolesFollowTheTheme();
    void chatHeaderRolesFollowTheTheme();
    void meetingRolesFollowTheTheme();
};

void TestThemeRoles::bothThemesGiveEveryRole_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestThemeRoles::bothThemesGiveEveryRole()
{
    QFETCH(bool, dark);
    ThemeFixture f;
    f.setMode(dark ? ThemeMode::dark : ThemeMode::light);
    // Built after the mode is set, so this covers a Theme that starts in the mode; the profile,
    // chat header and meeting tests switch one that is already alive.
    Theme theme(&f.container);
    QCOMPARE(theme.isDark(), dark);

    // A role left out of a theme stays an invalid colour.
    const ColorRoles colors = theme.colors();
    const QList<QMetaProperty> roles = declared<ColorRoles>();
    // Guards the loop below, which would pass without checking a thing if no property were found.
    QVERIFY(!roles.isEmpty());
    for (const QMetaProperty &role : roles) {
        const QColor color = role.readOnGadget(&colors).value<QColor>();
        QVERIFY2(color.isValid() && color.alpha() > 0, role.name());
    }
    QCOMPARE(colors, dark ? ColorRoles::dark() : ColorRoles::light());

    // Every text role, the type scale's and the screens' own, has a size, a weight and a colour.
    int textRoles = 0;
    const QMetaObject &meta = Theme::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() != QMetaType::fromType<TextStyle>())
            continue;
        ++textRoles;
        const auto style = property.read(&theme).value<TextStyle>();
        // The text colour has to be fully opaque, unlike the colour roles above, for which an
        // alpha above zero will do.
        QVERIFY2(style.size >= 8 && style.weight >= 100 && style.weight <= 900 && style.qColor().alpha() == 255,
                 property.name());
    }
    // A floor, not an exact count, so text roles can be added freely; it fails if the type filter
    // above stops matching.
    QVERIFY(textRoles >= 15);
}

void TestThemeRoles::scalesGrowStepByStep()
{
    // Turns a scale gadget into its step values in declaration order. decay_t strips the const
    // reference from the argument's type, since declared() needs the plain class to reach
    // staticMetaObject.
    const auto steps = [](const auto &scale) {
        QList<double> values;
        for (const QMetaProperty &step : declared<std::decay_t<decltype(scale)>>())
            values.append(step.readOnGadget(&scale).toDouble());
        return values;
    };
    // adjacent_find with greater_equal stops at the first neighbour pair that does not grow, so
    // equal steps fail too: 4, 8, 8 is caught at the second pair. Reaching cend() means there was
    // no such pair.
    for (const QList<double> &values : {steps(Theme::spacing()), steps(Theme::radius())}) {
        QVERIFY(values.size() >= 5);
        QVERIFY(values.first() > 0);
        // Each step larger than the one before.
        QVERIFY(std::adjacent_find(values.cbegin(), values.cend(), std::greater_equal<>()) == values.cend());
    }
}

void TestThemeRoles::aSwitchSignalsOnce()
{
    // Every token notifies through the one signal (or never changes), so a binding that reads
    // several is told once.
    const QMetaObject &meta = Theme::staticMetaObject;
    const QMetaMethod changed = QMetaMethod::fromSignal(&Theme::changed);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // A property without a notify signal returns an invalid QMetaMethod here, which does not
        // equal `changed`, so a token that is neither constant nor wired up is reported by name.
        QVERIFY2(property.isConstant() || property.notifySignal() == changed, property.name());
    }

    ThemeFixture f;
    Theme theme(&f.container);
    QSignalSpy spy(&theme, &Theme::changed);
    // The count follows the visible result, not the calls: light to dark makes it 1, and it
    // reaches 2 when the desktop turns light under system.
    f.setMode(ThemeMode::dark);
    QCOMPARE(spy.count(), 1);
    f.setMode(ThemeMode::dark);
    f.desktop->setDark(true); // the desktop does not decide in "dark"
    QCOMPARE(spy.count(), 1);
    f.setMode(ThemeMode::system);
    QCOMPARE(spy.count(), 1); // the desktop is dark too: nothing to repaint
    f.desktop->setDark(false);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!theme.isDark());
    f.setMode(ThemeMode::light);
    QCOMPARE(spy.count(), 2);
}

void TestThemeRoles::aBindingRunsOncePerSwitch()
{
    ThemeFixture f;
    QQmlEngine engine;
    attachContainer(engine, f.container);
    QQmlComponent component(&engine);
    component.setData(kProbe, QUrl());
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    // The counter sits inside a JS object held by a var property; changing its field emits no
    // signal, so counting does not trigger the binding again. An untyped QML function returns a
    // QVariant, so the return argument has to be one as well.
    const auto runs = [&] {
        QVariant count;
        QMetaObject::invokeMethod(probe.get(), "runCount", Q_RETURN_ARG(QVariant, count));
        return count.toInt();
    };
    QCOMPARE(runs(), 1);
    QCOMPARE(probe->property("probe").value<QColor>(), ColorRoles::light().separator);

    f.setMode(ThemeMode::dark);
    // The binding reads three tokens, and one more run, not three, shows that they were announced
    // together.
    QCOMPARE(runs(), 2);
    QCOMPARE(probe->property("probe").value<QColor>(), ColorRoles::dark().separator);
    f.setMode(ThemeMode::light);
    QCOMPARE(runs(), 3);
}

void TestThemeRoles::textStaysReadableOnEverySurface_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestThemeRoles::textStaysReadableOnEverySurface()
{
    QFETCH(bool, dark);
    const ColorRoles c = dark ? ColorRoles::dark() : ColorRoles::light();
    // Dark text on a light page, light text on a dark one.
    QCOMPARE(luminance(c.textPrimary) > luminance(c.canvas), dark);
    for (const NamedColor &surface : surfaces(c)) {
        QVERIFY2(contrast(c.textPrimary, surface.color) >= 7, qPrintable(surface.name));
        QVERIFY2(contrast(c.textSecondary, surface.color) >= 3, qPrintable(surface.name));
    }
    // The three text levels step down on the surface, the faintest still visible.
    QVERIFY(contrast(c.textPrimary, c.surface) > contrast(c.textSecondary, c.surface));
    QVERIFY(contrast(c.textSecondary, c.surface) > contrast(c.textMuted, c.surface));
    QVERIFY(contrast(c.textMuted, c.surface) >= 2);
    // Labels on the accent and on the destructive fill.
    QVERIFY(contrast(c.onAccent, c.accent) >= 3);
    QVERIFY(contrast(c.onAccent, c.destructive) >= 3);
    // The scrim is blended onto the canvas first, because contrast() expects an opaque background.
    QVERIFY(contrast(c.onScrim, over(c.scrim, c.canvas)) >= 3);
}

void TestThemeRoles::statesShowOnTheSurface_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestThemeRoles::statesShowOnTheSurface()
{
    QFETCH(bool, dark);
    const ColorRoles c = dark ? ColorRoles::dark() : ColorRoles::light();
    const double hover = contrast(c.hover, c.surface);
    // For scale, a grey of 0xF7 against white is 1.05 / 0.98, about 1.07, so 1.05 asks for a faint
    // but measurable step. Pressed has to stand out more than hover, so the two states differ.
    QVERIFY(hover >= 1.05);
    QVERIFY(contrast(c.pressed, c.surface) > hover);
    QVERIFY(contrast(c.selection, c.surface) >= 1.05);
    QVERIFY(contrast(c.separator, c.surface) >= 1.1);
    QVERIFY(contrast(c.outline, c.surfaceFloating) >= 1.05);
    QVERIFY(contrast(c.control, c.canvas) >= 1.05);
    // Soft fills stay a tint: closer to the surface than their colour is.
    for (const auto &[soft, strong] : {std::pair{c.accentSoft, c.accent}, std::pair{c.destructiveSoft, c.destructive},
                                       std::pair{c.successSoft, c.success}, std::pair{c.warningSoft, c.warning},
                                       std::pair{c.infoSoft, c.info}})
        QVERIFY(contrast(soft, c.surface) < contrast(strong, c.surface));
}

void TestThemeRoles::profileRolesFollowTheTheme()
{
    ThemeFixture f;
    Theme theme(&f.container);
    // One Theme lives through both passes, so the second shows that it drops the light roles on a
    // switch.
    for (const bool dark : {false, true}) {
        f.setMode(dark ? ThemeMode::dark : ThemeMode::light);
        const ProfileKitRoles roles = theme.profile();
        QCOMPARE(roles, dark ? ProfileKitRoles::dark() : ProfileKitRoles::light());
        QCOMPARE(unsetRoles(roles), QStringList());
        // The cards stand off the grouped page behind them, and their hairlines off the cards.
        const ColorRoles c = theme.colors();
        // There are no data rows here, so the theme's name is passed as the failure message.
        QVERIFY2(contrast(roles.sectionFill, c.surfaceGrouped) >= 1.05, dark ? "dark" : "light");
        QVERIFY2(contrast(roles.sectionDivider, roles.sectionFill) >= 1.1, dark ? "dark" : "light");
        QVERIFY2(contrast(roles.tintedCaption, roles.sectionFill) >= 4.5, dark ? "dark" : "light");
    }
}

void TestThemeRoles::chatHeaderRolesFollowTheTheme()
{
    ThemeFixture f;
    Theme theme(&f.container);
    for (const bool dark : {false, true}) {
        f.setMode(dark ? ThemeMode::dark : ThemeMode::light);
        const ChatHeaderRoles roles = theme.chatHeader();
        QCOMPARE(roles, dark ? ChatHeaderRoles::dark() : ChatHeaderRoles::light());
        QCOMPARE(unsetRoles(roles), QStringList());
        // The title and the toast's text read on their fills, the routed bar over the page.
        const QColor page = theme.colors().background;
        QVERIFY(contrast(roles.title.qColor(), roles.barFill) >= 4.5);
        QVERIFY(contrast(roles.title.qColor(), over(roles.barTranslucentFill, page)) >= 4.5);
        QVERIFY(contrast(roles.toastText.qColor(), over(roles.toastFill, page)) >= 4.5);
        QVERIFY(contrast(roles.subtitle.qColor(), roles.barFill) >= 3);
    }
}

void TestThemeRoles::meetingRolesFollowTheTheme()
{
    ThemeFixture f;
    Theme theme(&f.container);
    for (const bool dark : {false, true}) {
        f.setMode(dark ? ThemeMode::dark : ThemeMode::light);
        const MeetingRoles roles = theme.meeting();
        const ColorRoles c = theme.colors();
        const char *which = dark ? "dark" : "light";
        QCOMPARE(roles, dark ? MeetingRoles::dark() : MeetingRoles::light());
        QCOMPARE(unsetRoles(roles), QStringList());
        // A card of the theme's kind on the page: dark under light text in the dark theme.
        QCOMPARE(luminance(roles.card) < luminance(roles.cardText), dark);
        // Either a different fill or a visible border is enough to set the card off, so a theme
        // may give up one of them.
        QVERIFY2(contrast(roles.card, c.background) >= 1.05 || contrast(roles.cardBorder, roles.card) >= 1.05, which);
        QVERIFY2(contrast(roles.cardText, roles.card) >= 7, which);
        QVERIFY2(contrast(roles.cardSecondaryText, roles.card) >= 3, which);
        QVERIFY2(contrast(roles.noticeText, roles.noticeFill) >= 4.5, which);
        QVERIFY2(contrast(roles.bannerText, roles.bannerFill) >= 3, which);
        // The theme's one accent, not a blue of the page's own.
        QCOMPARE(roles.accent, c.accent);
        QCOMPARE(roles.button, c.accent);
        QCOMPARE(roles.currentDot, c.accent);
    }
}

QTEST_MAIN(TestThemeRoles)
#include "tst_theme_roles.moc"
