#pragma once

#include <QList>
#include <QStringView>

namespace lanmere {

// Colours of the membership tiers ("yearly", "quarterly") and the two semantic states
// ("warning", "neutral"); every other key, absent included, has the default style. Keys
// compare exactly: normalising them is the callers' task.
class PremiumThemeTokens
{
public:
    static bool isYearly(QStringView key);
    static bool isQuarterly(QStringView key);
    static bool isPremium(QStringView key);
    static bool isSemanticState(QStringView key);
    static bool hasThemedStyle(QStringView key);

    static quint32 accent(QStringView key);
    static quint32 glow(QStringView key);
    static quint32 badgeFill(QStringView key);

    // Colour stops in order; callers choose direction and positions.
    static const QList<quint32> &avatarRingGradient(QStringView key);
    static const QList<quint32> &inlineChipGradient(QStringView key);
    // A new list each call, the caller's base colour first.
    static QList<quint32> cardGradient(QStringView key, quint32 base);
};

} // namespace lanmere
