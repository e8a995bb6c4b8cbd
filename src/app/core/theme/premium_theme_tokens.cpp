#include "core/theme/premium_theme_tokens.h"

#include <cmath>

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

enum class Style { yearly, quarterly, warning, neutral, other };

Style styleOf(QStringView key)
{
    if (key == u"yearly")
        return Style::yearly;
    if (key == u"quarterly")
        return Style::quarterly;
    if (key == u"warning")
        return Style::warning;
    if (key == u"neutral")
        return Style::neutral;
    return Style::other;
}

// The colour with its alpha replaced by `opacity` (0..1), rounded to the nearest step.
quint32 withOpacity(quint32 color, double opacity)
{
    const auto alpha = static_cast<quint32>(std::lround(opacity * 255));
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

} // namespace

bool PremiumThemeTokens::isYearly(QStringView key)
{
    return styleOf(key) == Style::yearly;
}

bool PremiumThemeTokens::isQuarterly(QStringView key)
{
    return styleOf(key) == Style::quarterly;
}

bool PremiumThemeTokens::isPremium(QStringView key)
{
    return isYearly(key) || isQuarterly(key);
}

bool PremiumThemeTokens::isSemanticState(QStringView key)
{
    const Style style = styleOf(key);
    return style == Style::warning || style == Style::neutral;
}

bool PremiumThemeTokens::hasThemedStyle(QStringView key)
{
    return isPremium(key) || isSemanticState(key);
}

quint32 PremiumThemeTokens::accent(QStringView key)
{
    switch (styleOf(key)) {
    case Style::yearly:
        return 0xFFE7C469;
    case Style::quarterly:
        return 0xFF7C7CFF;
    case Style::warning:
        return 0xFFF59E0B;
    case Style::neutral:
        return 0xFF64748B;
    case Style::other:
        break;
    }
    return AppColors::accent;
}

quint32 PremiumThemeTokens::glow(QStringView key)
{
    switch (styleOf(key)) {
    case Style::yearly:
        return 0xFFD4A64A;
    case Style::quarterly:
        return 0xFF5B5FFB;
    case Style::warning:
        return 0xFFF59E0B;
    case Style::neutral:
        return 0xFF94A3B8;
    case Style::other:
        break;
    }
    return AppColors::accent;
}

quint32 PremiumThemeTokens::badgeFill(QStringView key)
{
    switch (styleOf(key)) {
    case Style::yearly:
        return 0x36E7C469;
    case Style::quarterly:
        return 0x227C7CFF;
    case Style::warning:
        return 0x26F59E0B;
    case Style::neutral:
        return 0x2494A3B8;
    case Style::other:
        break;
    }
    return withOpacity(accent(key), 0.14);
}

const QList<quint32> &PremiumThemeTokens::avatarRingGradient(QStringView key)
{
    static const QList<quint32> yearly{0xFFFFF1B8, 0xFFFFD76A, 0xFFFFB800, 0xFF8A5A00};
    static const QList<quint32> quarterly{0xFFB8A8FF, 0xFF7C7CFF, 0xFF4F46E5, 0xFF00C2FF};
    static const QList<quint32> warning{0xFFFDE68A, 0xFFF59E0B, 0xFFFB923C};
    static const QList<quint32> neutral{0xFFE2E8F0, 0xFF94A3B8, 0xFF64748B};
    static const QList<quint32> other{0xFF60A5FA, 0xFF22D3EE, 0xFFA78BFA};
    switch (styleOf(key)) {
    case Style::yearly:
        return yearly;
    case Style::quarterly:
        return quarterly;
    case Style::warning:
        return warning;
    case Style::neutral:
        return neutral;
    case Style::other:
        break;
    }
    return other;
}

const QList<quint32> &PremiumThemeTokens::inlineChipGradient(QStringView key)
{
    static const QList<quint32> yearly{0x44E7C469, 0x24B78A32, 0x160D0A05};
    static const QList<quint32> quarterly{0x227C7CFF, 0x1A4F46E5, 0x1600C2FF};
    static const QList<quint32> warning{0x26F59E0B, 0x1EFB923C};
    static const QList<quint32> neutral{0x2494A3B8, 0x1A64748B};
    static const QList<quint32> other{0x1A6366F1, 0x1438BDF8};
    switch (styleOf(key)) {
    case Style::yearly:
        return yearly;
    case Style::quarterly:
        return quarterly;
    case Style::warning:
        return warning;
    case Style::neutral:
        return neutral;
    case Style::other:
        break;
    }
    return other;
}

QList<quint32> PremiumThemeTokens::cardGradient(QStringView key, quint32 base)
{
    switch (styleOf(key)) {
    case Style::yearly:
        return {base, 0x0E000000, 0x16E7C469, 0x129A7428};
    case Style::quarterly:
        return {base, 0x227C7CFF, 0x184F46E5, 0x1400C2FF};
    case Style::warning:
        return {base, 0x1EFDE68A, 0x18F59E0B, 0x12FB923C};
    case Style::neutral:
        return {base, 0x1EE2E8F0, 0x1894A3B8, 0x1264748B};
    case Style::other:
        break;
    }
    return {base, 0x1A818CF8};
}

} // namespace lanmere
