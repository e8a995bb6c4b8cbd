#pragma once

#include <QString>

#include "core/utils/timestamp.h"

namespace lanmere {

// How long ago a peer was last online, in whole units rounded towards zero: "刚刚" under a
// minute (a time in the future included), then "N 分钟前", "N 小时前", "N 天前" under a
// week, else only the local time of day "HH:mm".
QString formatLastSeen(const Timestamp &lastSeen, const Timestamp &now);

} // namespace lanmere
