/*
 * Converts between calendar fields and a running count of days, seconds or microseconds from
 * 1970-01-01, using integer arithmetic alone. toSeconds and fromMicros handle the time of day and
 * leave the date to daysFromDate and dateFromDays, which undo each other. The conversions check
 * nothing themselves, so fields that may be out of range have to pass isValid beforehand.
 */
#include "civil_time.h"

namespace lanmere::civil {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates toward zero, so a remainder with operands of opposite sign means the
    // quotient came out one too high: -1 by 86400 gives -1, not 0.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

bool isLeapYear(std::int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValid(const CivilTime &time)
{
    return time.month >= 1 && time.month <= 12 && time.day >= 1
        && time.day <= daysInMonth(time.year, time.month) && time.hour >= 0 && time.hour <= 23
        && time.minute >= 0 && time.minute <= 59 && time.second >= 0 && time.second <= 59
        && time.microsecond >= 0 && time.microsecond < kMicrosPerSecond;
}

// Howard Hinnant's days_from_civil / civil_from_days, on 400-year eras so negative years
// need no special casing.
std::int64_t daysFromDate(std::int64_t year, int month, int day)
{
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void dateFromDays(std::int64_t days, std::int64_t &year, int &month, int &day)
{
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing, or a leap year's last day would land in the next
    // year: day 1460 gives 1459 / 365 = 3, not 4.
    const std::int64_t yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t toSeconds(const CivilTime &time)
{
    return daysFromDate(time.year, time.month, time.day) * kSecondsPerDay + time.hour * 3600
        + time.minute * 60 + time.second;
}

CivilTime fromMicros(std::int64_t micros)
{
    // Flooring at both steps keeps the remainders below non-negative: -1 microsecond is second -1
    // of day -1, so 1969-12-31 23:59:59.999999.
    const std::int64_t seconds = floorDiv(micros, kMicrosPerSecond);
    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    CivilTime out;
    std::int64_t year = 0;
    dateFromDays(days, year, out.month, out.day);
    out.year = int(year);
    out.hour = int(secondOfDay / 3600);
    out.minute = int(secondOfDay / 60 % 60);
    out.second = int(secondOfDay % 60);
    out.microsecond = int(micros - seconds * kMicrosPerSecond);
    return out;
}

} // namespace lanmere::civil
