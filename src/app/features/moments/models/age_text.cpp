#include "features/moments/models/age_text.h"

#include "shared/utils/relative_age.h"

namespace lanmere {

std::optional<QString> ageWithinWeek(const Timestamp &createdAt, const Timestamp &now)
{
    const RelativeAge age = relativeAge(createdAt, now);
    if (age.minutes < 1)
        return QStringLiteral("刚刚");
    if (age.minutes < 60)
        return QString::number(age.minutes) + QStringLiteral("分钟前");
    if (age.hours < 24)
        return QString::number(age.hours) + QStringLiteral("小时前");
    if (age.days < 7)
        return QString::number(age.days) + QStringLiteral("天前");
    return std::nullopt;
}

QString ageText(const Timestamp &createdAt, const Timestamp &now, bool withWeeks)
{
    if (std::optional<QString> recent = ageWithinWeek(createdAt, now))
        return *recent;
    const RelativeAge age = relativeAge(createdAt, now);
    if (withWeeks && age.days < 30)
        return QString::number(age.days / 7) + QStringLiteral("周前");
    const CivilTime local = createdAt.toLocal();
    return QString::number(local.month) + QStringLiteral("月") + QString::number(local.day) + QStringLiteral("日");
}

} // namespace lanmere
