#include "local_zone.h"

#include <ctime>
#include <limits>

#include "core/utils/civil_time.h"

namespace lanmere::localzone {

int offsetAt(std::int64_t utcSeconds)
{
    if (utcSeconds < std::numeric_limits<std::time_t>::min()
        || utcSeconds > std::numeric_limits<std::time_t>::max())
        return 0;
    const std::time_t t = std::time_t(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return int(local.tm_gmtoff);
}

std::int64_t utcFromLocal(std::int64_t localSeconds)
{
    // Offsets never reach a day, so a day either side lies before and after any transition
    // that could touch this wall clock.
    const int before = offsetAt(localSeconds - civil::kSecondsPerDay);
    const int after = offsetAt(localSeconds + civil::kSecondsPerDay);
    const std::int64_t early = localSeconds - before;
    const std::int64_t late = localSeconds - after;
    const bool earlyHolds = offsetAt(early) == before;
    const bool lateHolds = offsetAt(late) == after;
    if (earlyHolds && lateHolds)
        return early < late ? early : late;
    if (lateHolds)
        return late;
    return early; // holds, or the wall clock fell into a gap: keep the offset from before it
}

} // namespace lanmere::localzone
