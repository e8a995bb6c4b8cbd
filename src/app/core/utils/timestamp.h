#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/civil_time.h"
#include "core/utils/scheduler.h"

class QDateTime;

namespace lanmere {

// A point in time with microsecond precision, held as UTC. Local time appears only when a
// timestamp is read from or written to text, or handed to the UI; the local zone is the
// process's (TZ).
class Timestamp
{
public:
    using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

    // The Unix epoch.
    constexpr Timestamp() = default;
    constexpr explicit Timestamp(TimePoint utc) : m_utc(utc) {}

    static Timestamp now(); // Scheduler::global().now()
    static constexpr Timestamp fromSchedulerTime(Scheduler::TimePoint time) { return Timestamp(time); }
    static constexpr Timestamp fromMsSinceEpoch(std::int64_t ms)
    {
        return Timestamp(TimePoint(std::chrono::milliseconds(ms)));
    }
    static constexpr Timestamp fromUsSinceEpoch(std::int64_t us)
    {
        return Timestamp(TimePoint(std::chrono::microseconds(us)));
    }
    // A local wall-clock time; nothing when a field is out of its calendar range. A wall
    // clock shown twice gives the earlier instant, one skipped by a clock change is moved
    // forward by the gap.
    static std::optional<Timestamp> fromLocal(const CivilTime &local);

    // The strict ISO-8601 reader of server times: [+-]YYYY[YY]-MM-DD (dashes optional), then
    // optionally "T" or " ", hh[[:]mm[[:]ss[(.|,)fraction]]], then optionally a zone ("Z",
    // "z" or ±hh[[:]mm], a space before it allowed). A zone gives that instant; no zone means
    // local time. Fraction digits beyond the sixth are dropped. Anything else, out-of-range
    // fields included, gives nothing.
    static std::optional<Timestamp> parseIso8601(std::string_view text);
    // The same, also telling whether the text named a zone: for records that write a time
    // back the way it came (a zone as UTC with "Z", none as local time).
    static std::optional<Timestamp> parseIso8601(std::string_view text, bool &namedZone);
    // The lenient reader: surrounding white space ignored; empty or malformed text, and a
    // time whose local year is 1 or earlier (a zero time), give nothing.
    static std::optional<Timestamp> parseLenient(std::string_view text);

    constexpr TimePoint toUtc() const { return m_utc; }
    constexpr Scheduler::TimePoint toSchedulerTime() const { return m_utc; }
    // Whole milliseconds, rounded towards the past.
    std::int64_t toMsSinceEpoch() const;
    constexpr std::int64_t toUsSinceEpoch() const { return m_utc.time_since_epoch().count(); }

    CivilTime toLocal() const;
    CivilTime toUtcCivil() const;
    // Offset of local time from UTC at this instant, in seconds.
    int localUtcOffsetSeconds() const;

    // Local time in ISO-8601 extended form without a zone: 2024-03-01T18:00:00.000, with
    // three more fraction digits only when the microseconds are not zero. Years beyond four
    // digits are written signed with six. parseIso8601 reads it back to the same instant
    // (except for a wall clock shown twice, which reads back as its earlier instant).
    std::string toIso8601() const;
    // The same form in UTC, ending in "Z".
    std::string toIso8601Utc() const;

    // For the UI only: local time, millisecond precision.
    QDateTime toQDateTime() const;

    Timestamp &operator+=(std::chrono::microseconds d)
    {
        m_utc += d;
        return *this;
    }
    Timestamp &operator-=(std::chrono::microseconds d)
    {
        m_utc -= d;
        return *this;
    }
    friend constexpr Timestamp operator+(Timestamp t, std::chrono::microseconds d) { return Timestamp(t.m_utc + d); }
    friend constexpr Timestamp operator-(Timestamp t, std::chrono::microseconds d) { return Timestamp(t.m_utc - d); }
    friend constexpr std::chrono::microseconds operator-(Timestamp a, Timestamp b) { return a.m_utc - b.m_utc; }
    friend constexpr auto operator<=>(const Timestamp &, const Timestamp &) = default;

private:
    TimePoint m_utc{};
};

} // namespace lanmere
