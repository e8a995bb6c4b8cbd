#pragma once

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere::chat_time_labels {

// When a row's time label, as ChatItem::time() words it at `now`, next reads differently;
// nothing when it never will (no time, or a date with its year).
std::optional<Timestamp> nextListLabelChange(const std::optional<Timestamp> &time, Timestamp now);

// The same for the edit-mode row's time (chat_row_display::formatTime).
std::optional<Timestamp> nextEditLabelChange(const std::optional<Timestamp> &time, Timestamp now);

} // namespace lanmere::chat_time_labels
