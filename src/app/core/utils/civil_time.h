#pragma once

#include <cstdint>

namespace lanmere {

// A wall-clock date and time with no zone attached: what a reader sees on a calendar and a
// clock. Years are proleptic Gregorian and may be zero or negative.
struct CivilTime
{
    int year = 1970;
    int month = 1; // 1..12
    int day = 1; // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;

    friend bool operator==(const CivilTime &, const CivilTime &) = default;
};

namespace civil {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::int64_t kMicrosPerSecond = 1000000;

bool isLeapYear(std::int64_t year);
int daysInMonth(std::int64_t year, int month);
// Every field within its calendar range (no 24:00, no leap second).
bool isValid(const CivilTime &time);

// Days since 1970-01-01 of a valid date, and back.
std::int64_t daysFromDate(std::int64_t year, int month, int day);
void dateFromDays(std::int64_t days, std::int64_t &year, int &month, int &day);

// Seconds since 1970-01-01T00:00:00 of the same wall clock, ignoring microseconds.
std::int64_t toSeconds(const CivilTime &time);
// The wall clock `micros` microseconds after 1970-01-01T00:00:00.
CivilTime fromMicros(std::int64_t micros);

} // namespace civil
} // namespace lanmere
