/*
 * Maps a membership or state key to a fixed set of ARGB colours. A single lookup, tokensOf, turns
 * the key into a reference to one of five constant token sets; the getters read a field from it,
 * and the predicates compare its address to learn which set was picked. The key strings therefore
 * appear in one place only, and predicates and colours cannot disagree about a key.
 */
#include "core/theme/premium_theme_tokens.h"

#include <cmath>

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Every token of one style; `cardStops` follow the caller's base colour.
struct StyleTokens
{
    quint32 accent;
    quint32 glow;
    quint32 badgeFill;
    QList<quint32> avatarRing;
    // Holds only the stops after the base colour, which cardGradient puts in front.
    QList<quint32> cardStops;
    QList<quint32> inlineChip;
};

// The colour with its alpha replaced by `opacity` (0..1), rounded to the nearest step.
constexpr quint32 withOpacity(quint32 color, double opacity)
{
    // The mask drops the old alpha before the new one is set. For 0.14 the sum is 35.7 + 0.5 =
    // 36.2, cut to 36, so the alpha byte is 0x24.
    return (static_cast<quint32>(opacity * 255 + 0.5) << 24) | (color & 0x00FFFFFFu);
}

// The lists are filled at program start, not at compile time, so static initialisers in other
// source files must not rely on these sets.
const StyleTokens kYearly{0xFFE7C469,
                          0xFFD4A64A,
                          0x36E7C469,
                          {0xFFFFF1B8, 0xFFFFD76A, 0xFFFFB800, 0xFF8A5A00},
                          {0x0E000000, 0x16E7C469, 0x129A7428},
                          {0x44E7C469, 0x24B78A32, 0x160D0A05}};
const StyleTokens kQuarterly{0xFF7C7CFF,
                             0xFF5B5FFB,
                             0x227C7CFF,
                             {0xFFB8A8FF, 0xFF7C7CFF, 0xFF4F46E5, 0xFF00C2FF},
                             {0x227C7CFF, 0x184F46E5, 0x1400C2FF},
                             {0x227C7CFF, 0x1A4F46E5, 0x1600C2FF}};
// Accent and glow are equal here, and the ring has three stops where the tiers have four; callers
// should take the count from the list.
const StyleTokens kWarningTokens{0xFFF59E0B,
                           0xFFF59E0B,
                           0x26F59E0B,
                           {0xFFFDE68A, 0xFFF59E0B, 0xFFFB923C},
                           {0x1EFDE68A, 0x18F59E0B, 0x12FB923C},
                           {0x26F59E0B, 0x1EFB923C}};
const StyleTokens kNeutral{0xFF64748B,
                           0xFF94A3B8,
                           0x2494A3B8,
                           {0xFFE2E8F0, 0xFF94A3B8, 0xFF64748B},
                           {0x1EE2E8F0, 0x1894A3B8, 0x1264748B},
                           {0x2494A3B8, 0x1A64748B}};
// The fallback set, whose accent follows the application's own. It has a single card stop, so its
// card gradient has two colours.
const StyleTokens kDefault{AppColors::accent,
                           AppColors::accent,
                           withOpacity(AppColors::accent, 0.14),
                           {0xFF60A5FA, 0xFF22D3EE, 0xFFA78BFA},
                           {0x1A818CF8},
                           {0x1A6366F1, 0x1438BDF8}};

// Returns one of the constants themselves, never a copy, because the predicates depend on the
// address. The comparison is case-sensitive, so "Yearly" falls through to the default set, as an
// empty key does.
const StyleTokens &tokensOf(QStringView key)
{
    if (key == u"yearly")
        return kYearly;
    if (key == u"quarterly")
        return kQuarterly;
    if (key == u"warning")
        return kWarningTokens;
    if (key == u"neutral")
        return kNeutral;
    return kDefault;
}

} // namespace

bool PremiumThemeTokens::isYearly(QStringView key)
{
    return &tokensOf(key) == &kYearly;
}

bool PremiumThemeTokens::isQuarterly(QStringView key)
{
    return &tokensOf(key) == &kQuarterly;
}

bool PremiumThemeTokens::isPremium(QStringView key)
{
    return isYearly(key) || isQuarterly(key);
}

bool PremiumThemeTokens::isSemanticState(QStringView key)
{
    const StyleTokens *tokens = &tokensOf(key);
    return tokens == &kWarningTokens || tokens == &kNeutral;
}

bool PremiumThemeTokens::hasThemedStyle(QStringView key)
{
    // True for exactly the four named keys: the two tiers and the two states.
    return &tokensOf(key) != &kDefault;
}

quint32 PremiumThemeTokens::accent(QStringView key)
{
    return tokensOf(key).accent;
}

quint32 PremiumThemeTokens::glow(QStringView key)
{
    return tokensOf(key).glow;
}

quint32 PremiumThemeTokens::badgeFill(QStringView key)
{
    return tokensOf(key).badgeFill;
}

const QList<quint32> &PremiumThemeTokens::avatarRingGradient(QStringView key)
{
    // The reference points into a constant that lives until the program ends, so callers may keep
    // it.
    return tokensOf(key).avatarRing;
}

const QList<quint32> &PremiumThemeTokens::inlineChipGradient(QStringView key)
{
    return tokensOf(key).inlineChip;
}

QList<quint32> PremiumThemeTokens::cardGradient(QStringView key, quint32 base)
{
    // The sum is a new list and leaves the stored stops unchanged. "yearly" gives four colours,
    // the base and three translucent stops.
    return QList<quint32>{base} + tokensOf(key).cardStops;
}

} // namespace lanmere
