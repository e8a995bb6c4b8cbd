#pragma once

#include <cstdint>

namespace lanmere::localzone {

// The process's local time zone as the C library sees it (TZ, then /etc/localtime). A change
// of TZ at run time takes effect after tzset().

// Offset of local time from UTC, in seconds, at the UTC instant `utcSeconds`.
int offsetAt(std::int64_t utcSeconds);

// The UTC second whose local wall clock reads `localSeconds` (seconds since the epoch of the
// wall clock). A wall clock shown twice (clocks going back) gives the earlier instant; one
// skipped (clocks going forward) is moved forward by the length of the gap.
std::int64_t utcFromLocal(std::int64_t localSeconds);

} // namespace lanmere::localzone
