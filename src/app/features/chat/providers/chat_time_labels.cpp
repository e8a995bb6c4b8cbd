#include "features/chat/providers/chat_time_labels.h"

#include <algorithm>

namespace lanmere::chat_time_labels {

namespace {

using namespace std::chrono;

// Both labels count minutes within the first hour ("刚刚" is minute 0), then step at fixed ages.
std::optional<Timestamp> withinTheHour(Timestamp time, microseconds elapsed)
{
    const auto minute = std::max<minutes::rep>(0, duration_cast<minutes>(elapsed).count());
    return time + minutes(minute + 1);
}

} // namespace

LabelClock::LabelClock(Timestamp at)
    : now(at), firstDated(Timestamp::fromLocal(CivilTime{2, 1, 1, 0, 0, 0, 0}))
{
    const int year = now.toLocal().year;
    yearStart = Timestamp::fromLocal(CivilTime{year, 1, 1, 0, 0, 0, 0});
    nextYearStart = Timestamp::fromLocal(CivilTime{year + 1, 1, 1, 0, 0, 0, 0});
}

std::optional<Timestamp> nextListLabelChange(const std::optional<Timestamp> &time, const LabelClock &clock)
{
    if (!time)
        return std::nullopt;
    if (clock.firstDated ? *time < *clock.firstDated : time->toLocal().year <= 1)
        return std::nullopt;
    const microseconds elapsed = clock.now.toUtc() - time->toUtc();
    if (elapsed < hours(1))
        return withinTheHour(*time, elapsed);
    // The clock, then "昨天", then the weekday, then the date.
    for (const days age : {days(1), days(2), days(7)}) {
        if (elapsed < age)
            return *time + age;
    }
    // A date of this year gains its year when the next one starts.
    if (!clock.yearStart || !clock.nextYearStart)
        return std::nullopt;
    if (*time < *clock.yearStart || !(*time < *clock.nextYearStart))
        return std::nullopt;
    return clock.nextYearStart;
}

std::optional<Timestamp> nextEditLabelChange(const std::optional<Timestamp> &time, Timestamp now)
{
    if (!time)
        return std::nullopt;
    const microseconds elapsed = now.toUtc() - time->toUtc();
    if (elapsed < hours(1))
        return withinTheHour(*time, elapsed);
    if (elapsed < days(1))
        return *time + days(1);
    // "N天前" counts whole days up to a week, then the date stays.
    if (elapsed < days(7))
        return *time + days(duration_cast<days>(elapsed).count() + 1);
    return std::nullopt;
}

} // namespace lanmere::chat_time_labels
