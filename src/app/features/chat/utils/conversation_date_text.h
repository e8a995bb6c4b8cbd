#pragma once

#include <QString>

#include "core/utils/timestamp.h"

namespace lanmere::conversation_date {

// How a date of this year reads: the media browser's rows give the day alone, the message
// search's hits the day and the time.
enum class ThisYear { Day, DayAndTime };

// A time of a conversation's shared item or search hit against `now`, in local time on the
// 24-hour clock with two-digit fields: "HH:mm" on the same calendar day, "MM-dd" (or
// "MM-dd HH:mm") in the same year, else "yyyy-MM-dd".
QString text(Timestamp at, Timestamp now, ThisYear form);

} // namespace lanmere::conversation_date
