/*
 * Derives colours and strengths from two stored inputs, the tier text and the dark flag. The
 * getters cache nothing: they look the tier up in PremiumThemeTokens on each call, and one shared
 * signal tells bindings to read them again. Methods taking v add a share of it to a resting value,
 * so the caller drives the animation.
 */
#include "premium_widget_style.h"

#include <algorithm>

#include "core/theme/premium_theme_tokens.h"

namespace lanmere {

namespace {

QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

void PremiumWidgetStyle::setPremiumType(const QString &premiumType)
{
    // The text is compared and stored exactly as given, without trimming or a change of case.
    if (premiumType == m_premiumType)
        return;
    m_premiumType = premiumType;
    emit changed();
}

void PremiumWidgetStyle::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

bool PremiumWidgetStyle::premium() const
{
    return PremiumThemeTokens::isPremium(m_premiumType);
}

bool PremiumWidgetStyle::yearly() const
{
    return PremiumThemeTokens::isYearly(m_premiumType);
}

bool PremiumWidgetStyle::themed() const
{
    return PremiumThemeTokens::hasThemedStyle(m_premiumType);
}

QColor PremiumWidgetStyle::accent() const
{
    return QColor::fromRgba(PremiumThemeTokens::accent(m_premiumType));
}

QColor PremiumWidgetStyle::badgeFill() const
{
    return QColor::fromRgba(PremiumThemeTokens::badgeFill(m_premiumType));
}

QColor PremiumWidgetStyle::inlineGradientAt(qreal position) const
{
    const QList<quint32> &stops = PremiumThemeTokens::inlineChipGradient(m_premiumType);
    if (stops.isEmpty())
        return Qt::transparent;
    if (stops.size() == 1)
        return QColor::fromRgba(stops.first());
    // Scales the position to a place among the stops. With three stops, 0.75 gives 1.5: the left
    // stop is 1 and the colour lies halfway to stop 2.
    const qreal at = std::clamp<qreal>(position, 0, 1) * qreal(stops.size() - 1);
    // Capped so that left + 1 stays a valid index: with three stops, position 1 gives at = 2, left
    // = 1 and along = 1, which is exactly the last stop.
    const qsizetype left = std::min<qsizetype>(qsizetype(at), stops.size() - 2);
    const qreal along = at - qreal(left);
    const QColor from = QColor::fromRgba(stops.at(left));
    const QColor to = QColor::fromRgba(stops.at(left + 1));
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * along),
                            float(from.greenF() + (to.greenF() - from.greenF()) * along),
                            float(from.blueF() + (to.blueF() - from.blueF()) * along),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * along));
}

QList<QColor> PremiumWidgetStyle::cardGradient(const QColor &base) const
{
    QList<QColor> colours;
    for (quint32 stop : PremiumThemeTokens::cardGradient(m_premiumType, base.rgba()))
        colours.append(QColor::fromRgba(stop));
    return colours;
}

QColor PremiumWidgetStyle::chipBorder() const
{
    if (!premium())
        return Qt::transparent;
    return yearly() ? withOpacity(Qt::white, 0.16) : withOpacity(accent(), 0.12);
}

QColor PremiumWidgetStyle::chipShadow(qreal v) const
{
    if (!premium())
        return Qt::transparent;
    // As v goes from 0 to 1 the opacity rises from 0.18 to 0.26 for yearly and from 0.16 to 0.24
    // for the other premium tiers.
    return withOpacity(accent(), (yearly() ? 0.18 : 0.16) + 0.08 * v);
}

qreal PremiumWidgetStyle::cardBorderOpacity() const
{
    if (!premium())
        return m_dark ? 0.22 : 0.12;
    if (yearly())
        return m_dark ? 0.24 : 0.16;
    return m_dark ? 0.22 : 0.12;
}

qreal PremiumWidgetStyle::cardShadowOpacity(qreal v) const
{
    if (!premium())
        return m_dark ? 0.14 : 0.08;
    // Only premium cards reach this, so others keep a still shadow; a dark yearly card moves
    // between 0.12 and 0.16.
    const qreal base = yearly() ? (m_dark ? 0.12 : 0.08) : (m_dark ? 0.11 : 0.06);
    return base + 0.04 * v;
}

qreal PremiumWidgetStyle::cardShadowBlur(qreal v) const
{
    if (!premium())
        return 18;
    return (yearly() ? 18 : 16) + 6 * v;
}

qreal PremiumWidgetStyle::cardSecondShadowOpacity() const
{
    if (!yearly())
        return 0;
    return m_dark ? 0.24 : 0.10;
}

} // namespace lanmere
