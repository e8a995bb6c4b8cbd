/*
 * Holds a nickname colour value and a membership value, and works out the name's colours and tier
 * from them at each read, so no derived value is stored that could go stale.
 */
#include "colored_name_widget.h"

#include "core/theme/nickname_color.h"
#include "shared/widgets/premium_tier.h"

namespace lanmere {

void ColoredNameWidgetState::setNicknameColor(const QString &value)
{
    // Setting the same value again emits nothing, so bindings on nameColors are not evaluated
    // anew.
    if (value == m_nicknameColor)
        return;
    m_nicknameColor = value;
    emit nicknameColorChanged();
}

void ColoredNameWidgetState::setPremiumType(const QString &value)
{
    if (value == m_premiumType)
        return;
    m_premiumType = value;
    emit premiumTypeChanged();
}

QString ColoredNameWidgetState::tier() const
{
    return PremiumTier::normalize(m_premiumType);
}

QList<QColor> ColoredNameWidgetState::nameColors() const
{
    return nickname_color::getNameColor(m_nicknameColor);
}

} // namespace lanmere
