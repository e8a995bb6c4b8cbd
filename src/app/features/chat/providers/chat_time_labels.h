#pragma once

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere::chat_time_labels {

// The local-calendar bounds the labels need at one instant, worked out once for a scan of every
// row: converting each row's time to local time would cost more than the rest of the scan.
struct LabelClock
{
    explicit LabelClock(Timestamp now);

    Timestamp now;
    std::optional<Timestamp> firstDated; // the first instant of local year 2: earlier is "no time"
    std::optional<Timestamp> yearStart;
    std::optional<Timestamp> nextYearStart;
};

// When a row's time label, as ChatItem::time() words it at `now`, next reads differently;
// nothing when it never will (no time, or a date with its year).
std::optional<Timestamp> nextListLabelChange(const std::optional<Timestamp> &time, const LabelClock &clock);
inline std::optional<Timestamp> nextListLabelChange(const std::optional<Timestamp> &time, Timestamp now)
{
    return nextListLabelChange(time, LabelClock(now));
}

// The same for the edit-mode row's time (chat_row_display::formatTime).
std::optional<Timestamp> nextEditLabelChange(const std::optional<Timestamp> &time, Timestamp now);

} // namespace lanmere::chat_time_labels
