#pragma once

#include <QString>

namespace lanmere {

// A membership tier as the server sends it, in any wording, reduced to the tier keys of
// PremiumThemeTokens.
class PremiumTier
{
public:
    // "yearly", "quarterly", or empty for no tier.
    static QString normalize(const QString &premiumType);
};

} // namespace lanmere
