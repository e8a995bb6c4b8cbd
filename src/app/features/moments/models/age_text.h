#pragma once

#include <QString>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

// The age of a post or comment: "刚刚", minutes, hours and days ago, then (with
// `withWeeks`) whole weeks below 30 days, and last the local month and day ("3月5日").
QString ageText(const Timestamp &createdAt, const Timestamp &now, bool withWeeks);
// The first part of it: "刚刚", minutes, hours and days ago; nothing from 7 days on.
std::optional<QString> ageWithinWeek(const Timestamp &createdAt, const Timestamp &now);

} // namespace lanmere
