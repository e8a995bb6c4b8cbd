/*
 * Words an age by trying the recent form first, then weeks, then the local date.
 */
#include "features/moments/models/age_text.h"

#include "shared/utils/relative_age.h"

namespace lanmere {

QString ageText(const Timestamp &createdAt, const Timestamp &now, bool withWeeks)
{
    if (std::optional<QString> recent = recentAgeText(createdAt, now))
        return *recent;
    const RelativeAge age = relativeAge(createdAt, now);
    // Whole division: 20 days give 2 weeks and 29 give 4, while 30 go on to the date.
    if (withWeeks && age.days < 30)
        return QString::number(age.days / 7) + QStringLiteral("周前");
    const CivilTime local = createdAt.toLocal();
    return QString::number(local.month) + QStringLiteral("月") + QString::number(local.day) + QStringLiteral("日");
}

} // namespace lanmere
