#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

// How long ago a time was, in whole minutes, hours and days, each counted on its own and
// truncated (90 minutes: 90 minutes, 1 hour, 0 days). A time in the future is 0 ago. The
// relative texts of the screens ("5分钟前", "2 天前") are built on it.
struct RelativeAge
{
    qint64 minutes = 0;
    qint64 hours = 0;
    qint64 days = 0;
};

RelativeAge relativeAge(const Timestamp &then, const Timestamp &now);

// The spaced form: "N 分钟前" under an hour, "N 小时前" under a day, else "N 天前".
QString spacedAgeText(const RelativeAge &age);

// "刚刚", "N分钟前", "N小时前" or "N天前" for an age under seven days; nothing from then on,
// where each screen writes its own text.
std::optional<QString> recentAgeText(const Timestamp &then, const Timestamp &now);

} // namespace lanmere
