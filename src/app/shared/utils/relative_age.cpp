/*
 * Measures the time between two timestamps and words it in Chinese, either spaced and without an
 * upper limit or unspaced and ending at seven days. Both texts test the units from small to large.
 */
#include "shared/utils/relative_age.h"

#include <algorithm>
#include <chrono>

namespace lanmere {

RelativeAge relativeAge(const Timestamp &then, const Timestamp &now)
{
    using namespace std::chrono;
    const microseconds elapsed = std::max(now - then, microseconds(0));
    return {duration_cast<minutes>(elapsed).count(), duration_cast<hours>(elapsed).count(),
            duration_cast<days>(elapsed).count()};
}

QString spacedAgeText(const RelativeAge &age)
{
    // No separate text exists below a minute: 30 seconds gives "0 分钟前".
    if (age.hours < 1)
        return QString::number(age.minutes) + QStringLiteral(" 分钟前");
    if (age.days < 1)
        return QString::number(age.hours) + QStringLiteral(" 小时前");
    return QString::number(age.days) + QStringLiteral(" 天前");
}

std::optional<QString> recentAgeText(const Timestamp &then, const Timestamp &now)
{
    const RelativeAge age = relativeAge(then, now);
    if (age.minutes < 1)
        return QStringLiteral("刚刚");
    if (age.hours < 1)
        return QString::number(age.minutes) + QStringLiteral("分钟前");
    if (age.days < 1)
        return QString::number(age.hours) + QStringLiteral("小时前");
    // Days are truncated, so 6 days and 23 hours still gives "6天前".
    if (age.days < 7)
        return QString::number(age.days) + QStringLiteral("天前");
    return std::nullopt;
}

} // namespace lanmere
