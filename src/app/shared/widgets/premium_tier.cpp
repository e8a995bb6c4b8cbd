/*
 * Reduces loose tier wording to a key, trying an exact match before searching for keywords.
 */
#include "premium_tier.h"

#include "core/theme/premium_theme_tokens.h"

namespace lanmere {

QString PremiumTier::normalize(const QString &premiumType)
{
    const QString trimmed = premiumType.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (PremiumThemeTokens::isPremium(trimmed))
        return trimmed;
    const QString lower = trimmed.toLower();
    // Tested before the quarterly words, so a text holding both "year" and "quarter" becomes
    // yearly.
    if (lower.contains(u"year") || lower.contains(u"annual"))
        return QStringLiteral("yearly");
    if (lower.contains(u"quarter") || lower.contains(u"season"))
        return QStringLiteral("quarterly");
    return QString();
}

} // namespace lanmere
