/*
 * Converts between ISO 8601 text, civil date and time fields, and a UTC instant. Parsing runs in
 * stages: a Cursor walks the characters and settles their shape, the civil helpers check the field
 * values, and the result is moved to UTC by the offset in the text or, without one, by the local
 * zone. A range check closes the parse. Formatting goes the other way, splitting the instant into
 * local or UTC fields and printing those.
 */
#include "timestamp.h"

#include <QDateTime>

#include <cstdio>

#include "core/utils/local_zone.h"

namespace lanmere {

namespace {

using civil::kMicrosPerSecond;
using civil::kSecondsPerDay;

// The range a server time may take: 100,000,000 days either side of the epoch. It keeps
// every conversion inside 64-bit microseconds.
constexpr std::int64_t kMaxSeconds = 100'000'000 * kSecondsPerDay;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads the text from front to back. A take method that finds no match leaves the position alone,
// apart from takeOptionalPair(), which may have consumed the colon.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    // Past the end this gives '\0', which is neither a digit nor a mark the parser looks for, so
    // callers need no length check.
    char peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    bool take(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    bool takeDigits(std::size_t count, int &out)
    {
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!isDigit(peek(i)))
                return false;
            value = value * 10 + (peek(i) - '0');
        }
        m_pos += count;
        out = value;
        return true;
    }
    // `[:]dd`, as an optional group: absent when neither a colon nor a digit follows.
    enum class Group { Absent, Taken, Broken };
    // Broken means the group began but lacks two digits, as in ":3"; callers must then refuse the
    // text, since the colon may already be gone.
    Group takeOptionalPair(int &out)
    {
        if (peek() != ':' && !isDigit(peek()))
            return Group::Absent;
        take(':');
        return takeDigits(2, out) ? Group::Taken : Group::Broken;
    }
    // At most six fraction digits count; the rest are dropped.
    bool takeFraction(int &micros)
    {
        if (!isDigit(peek()))
            return false;
        micros = 0;
        // Missing digits count as zeros, so ".5" gives 500000, while ".123456789" gives 123456.
        for (int i = 0; i < 6; ++i) {
            micros *= 10;
            if (isDigit(peek()))
                micros += m_text[m_pos++] - '0';
        }
        while (isDigit(peek()))
            ++m_pos;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

struct ParsedTime
{
    CivilTime civil;
    bool hasZone = false;
    int zoneOffsetSeconds = 0;
};

// Accepts "Z", "+08", "+0800" or "+08:00", with one space allowed in front.
bool matchZone(Cursor &in, ParsedTime &out)
{
    in.take(' ');
    if (in.take('Z') || in.take('z')) {
        out.hasZone = true;
        return true;
    }
    const int sign = in.take('+') ? 1 : in.take('-') ? -1 : 0;
    if (sign == 0)
        return false;
    int hours = 0;
    int minutes = 0;
    if (!in.takeDigits(2, hours) || in.takeOptionalPair(minutes) == Cursor::Group::Broken)
        return false;
    if (hours > 23 || minutes > 59)
        return false;
    out.hasZone = true;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    out.zoneOffsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

bool matchTime(Cursor &in, ParsedTime &out)
{
    if (!in.take('T') && !in.take(' '))
        return false;
    CivilTime &t = out.civil;
    if (!in.takeDigits(2, t.hour))
        return false;
    // Minutes, seconds and fraction nest: each is tried only after the one before it was taken, so
    // "12" and "12:30" are complete times but "12.5" is not.
    auto minutes = in.takeOptionalPair(t.minute);
    if (minutes == Cursor::Group::Broken)
        return false;
    if (minutes == Cursor::Group::Taken) {
        auto seconds = in.takeOptionalPair(t.second);
        if (seconds == Cursor::Group::Broken)
            return false;
        if (seconds == Cursor::Group::Taken && (in.peek() == '.' || in.peek() == ',')) {
            in.take(in.peek());
            if (!in.takeFraction(t.microsecond))
                return false;
        }
    }
    return in.atEnd() || matchZone(in, out);
}

// One reading of the text with the year taking exactly `yearDigits` digits.
std::optional<ParsedTime> matchWithYearDigits(std::string_view text, std::size_t yearDigits)
{
    Cursor in(text);
    ParsedTime out;
    int sign = 1;
    if (in.take('-'))
        sign = -1;
    else
        in.take('+');
    int year = 0;
    if (!in.takeDigits(yearDigits, year))
        return std::nullopt;
    out.civil.year = sign * year;
    in.take('-');
    if (!in.takeDigits(2, out.civil.month))
        return std::nullopt;
    in.take('-');
    if (!in.takeDigits(2, out.civil.day))
        return std::nullopt;
    // A zone is read only behind a time, so "2024-01-15Z" is refused.
    if (!in.atEnd() && !matchTime(in, out))
        return std::nullopt;
    if (!in.atEnd())
        return std::nullopt;
    return out;
}

// "20240115" fails with six year digits (month 15, no day) and with five (month 11, day "5"), then
// fits with four. Month and day values are not judged here.
std::optional<ParsedTime> matchIso8601(std::string_view text)
{
    // Without dashes the year's length is ambiguous: the longest reading that fits wins.
    for (std::size_t yearDigits : {6, 5, 4}) {
        if (auto parsed = matchWithYearDigits(text, yearDigits))
            return parsed;
    }
    return std::nullopt;
}

// Years beyond four digits get a sign and six digits: 12024 becomes "+012024", while -5 becomes
// "-0005".
std::string formatIso8601(const CivilTime &t)
{
    char year[16];
    if (t.year >= -9999 && t.year <= 9999)
        std::snprintf(year, sizeof year, "%s%04d", t.year < 0 ? "-" : "", t.year < 0 ? -t.year : t.year);
    else
        std::snprintf(year, sizeof year, "%c%06d", t.year < 0 ? '-' : '+', t.year < 0 ? -t.year : t.year);
    char text[64];
    // 120000 microseconds print as ".120" and 123456 as ".123456".
    const int millis = t.microsecond / 1000;
    const int micros = t.microsecond % 1000;
    if (micros == 0)
        std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d.%03d", year, t.month, t.day,
                      t.hour, t.minute, t.second, millis);
    else
        std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d.%03d%03d", year, t.month,
                      t.day, t.hour, t.minute, t.second, millis, micros);
    return text;
}

} // namespace

Timestamp Timestamp::now()
{
    return fromSchedulerTime(Scheduler::global().now());
}

std::optional<Timestamp> Timestamp::fromLocal(const CivilTime &local)
{
    if (!civil::isValid(local))
        return std::nullopt;
    const std::int64_t localSeconds = civil::toSeconds(local);
    // A day of slack, because the zone offset, not yet removed, can move the time across the
    // limit; parseIso8601() applies the exact limit afterwards.
    if (localSeconds < -kMaxSeconds - kSecondsPerDay || localSeconds > kMaxSeconds + kSecondsPerDay)
        return std::nullopt;
    const std::int64_t utcSeconds = localzone::utcFromLocal(localSeconds);
    return fromUsSinceEpoch(utcSeconds * kMicrosPerSecond + local.microsecond);
}

std::optional<Timestamp> Timestamp::parseIso8601(std::string_view text)
{
    bool namedZone = false;
    return parseIso8601(text, namedZone);
}

std::optional<Timestamp> Timestamp::parseIso8601(std::string_view text, bool &namedZone)
{
    const std::optional<ParsedTime> parsed = matchIso8601(text);
    if (!parsed || !civil::isValid(parsed->civil))
        return std::nullopt;
    // Set only once the fields are valid, but before the range check, so it may have changed even
    // when nothing is returned.
    namedZone = parsed->hasZone;
    std::optional<Timestamp> result;
    if (parsed->hasZone) {
        // Local time minus its offset is UTC: 12:00 at +08:00 is 04:00.
        const std::int64_t seconds = civil::toSeconds(parsed->civil) - parsed->zoneOffsetSeconds;
        if (seconds >= -kMaxSeconds - kSecondsPerDay && seconds <= kMaxSeconds + kSecondsPerDay)
            result = fromUsSinceEpoch(seconds * kMicrosPerSecond + parsed->civil.microsecond);
    } else {
        result = fromLocal(parsed->civil);
    }
    const auto limit = std::chrono::seconds(kMaxSeconds);
    if (!result || result->m_utc.time_since_epoch() < -limit || result->m_utc.time_since_epoch() > limit)
        return std::nullopt;
    return result;
}

std::optional<Timestamp> Timestamp::parseLenient(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::optional<Timestamp> parsed = parseIso8601(text);
    // The year is taken in local time: at a negative UTC offset, "0002-01-01T00:00:00Z" falls in
    // year 1 and is refused.
    if (!parsed || parsed->toLocal().year <= 1)
        return std::nullopt;
    return parsed;
}

// Rounds down, also before 1970: -1 microsecond gives -1 ms, where a plain cast would give 0.
std::int64_t Timestamp::toMsSinceEpoch() const
{
    return std::chrono::floor<std::chrono::milliseconds>(m_utc).time_since_epoch().count();
}

int Timestamp::localUtcOffsetSeconds() const
{
    return localzone::offsetAt(std::chrono::floor<std::chrono::seconds>(m_utc).time_since_epoch().count());
}

CivilTime Timestamp::toLocal() const
{
    // Adding the offset first lets the same splitting that serves UTC yield local fields.
    return civil::fromMicros(toUsSinceEpoch() + std::int64_t(localUtcOffsetSeconds()) * kMicrosPerSecond);
}

CivilTime Timestamp::toUtcCivil() const
{
    return civil::fromMicros(toUsSinceEpoch());
}

// The text names no zone, so parseIso8601() reads it back as local time.
std::string Timestamp::toIso8601() const
{
    return formatIso8601(toLocal());
}

std::string Timestamp::toIso8601Utc() const
{
    return formatIso8601(toUtcCivil()) + 'Z';
}

QDateTime Timestamp::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMsSinceEpoch());
}

} // namespace lanmere
