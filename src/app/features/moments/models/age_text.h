#pragma once

#include <QString>

#include "core/utils/timestamp.h"

namespace lanmere {

// The age of a post or comment: "刚刚", minutes, hours and days ago, then (with
// `withWeeks`) whole weeks below 30 days, and last the local month and day ("3月5日").
QString ageText(const Timestamp &createdAt, const Timestamp &now, bool withWeeks);

} // namespace lanmere
