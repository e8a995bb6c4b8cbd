#pragma once

#include <QString>
#include <QtGlobal>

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

} // namespace lanmere
