#include "colored_name_widget.h"

#include <algorithm>
#include <array>

#include "shared/widgets/premium_tier.h"

namespace lanmere {

namespace {

struct NameColorEntry
{
    quint32 start;
    quint32 end; // 0 for a solid colour
};

constexpr std::array<NameColorEntry, ColoredNameWidgetState::kTableSize> kNameColors{{
    {0xFF3390EC, 0},          {0xFF4FAE4E, 0},          {0xFFF5A623, 0},          {0xFFE05656, 0},
    {0xFF9B7CE0, 0},          {0xFF50B6C5, 0},          {0xFFFF7EB3, 0},          {0xFF7D8B99, 0},
    {0xFF5B9EE1, 0xFF54C7A6}, {0xFF54C7A6, 0xFFB8E986}, {0xFFF5A623, 0xFFE05656}, {0xFF9B7CE0, 0xFF50B6C5},
    {0xFF50B6C5, 0xFF5B9EE1}, {0xFFFF7EB3, 0xFFF5A623}, {0xFF5B9EE1, 0xFF9B7CE0}, {0xFFE05656, 0xFF9B7CE0},
}};

} // namespace

void ColoredNameWidgetState::setNicknameColor(const QString &value)
{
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

QList<QColor> ColoredNameWidgetState::getNameColor(const QString &nicknameColor)
{
    if (nicknameColor.isEmpty())
        return {};
    for (QStringView piece : QStringView(nicknameColor).split(u',')) {
        if (!piece.startsWith(u"name:"))
            continue;
        bool ok = false;
        const qlonglong parsed = piece.mid(5).toLongLong(&ok);
        const NameColorEntry entry = kNameColors.at(ok ? std::clamp<qlonglong>(parsed, 0, kTableSize - 1) : 0);
        if (entry.end == 0)
            return {QColor::fromRgba(entry.start)};
        return {QColor::fromRgba(entry.start), QColor::fromRgba(entry.end)};
    }
    return {};
}

} // namespace lanmere
