/*
 * Converts point amounts between JSON numbers, typed text and display text, with integer
 * hundredths in the middle. Reals and typed input share one path: both become decimal text, and
 * fromDecimalText shifts and rounds the digits without floating-point arithmetic. JSON integers
 * skip the text and are only range-checked and multiplied. The output methods work from the stored
 * count alone and do not check its range.
 */
#include "money.h"

#include <boost/json/value.hpp>

#include <string>
#include <string_view>

#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

// 10^13. Whole points are compared with this before they are multiplied by 100, so the product
// cannot overflow.
constexpr std::int64_t kMaxWholePoints = Money::kMaxHundredths / 100;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// fromHundredths takes any count, so the limit has to be applied here, after rounding.
std::optional<Money> bounded(std::int64_t hundredths)
{
    if (hundredths > Money::kMaxHundredths || hundredths < -Money::kMaxHundredths)
        return std::nullopt;
    return Money::fromHundredths(hundredths);
}

// A decimal text as the JSON writer gives it ("-12.345", "1e-07", "1.5e+21") in hundredths:
// the digits are shifted by the exponent and cut after the second decimal, the first digit
// cut off deciding the rounding.
std::optional<Money> fromDecimalText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    // -1 means no point seen yet; a second point fails the text. Without a point it is set to the
    // digit count, so "12" reads as "12.".
    long pointAt = -1; // digits before the point
    std::size_t i = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            if (pointAt >= 0)
                return std::nullopt;
            pointAt = long(digits.size());
        } else {
            digits += text[i];
        }
    }
    if (digits.empty())
        return std::nullopt;
    if (pointAt < 0)
        pointAt = long(digits.size());
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (i == text.size())
            return std::nullopt;
        long exponent = 0;
        for (; i < text.size(); ++i) {
            // The cap is tested before the next digit is added, so the exponent stays at or below
            // 1000009 and fits even a 32-bit long.
            if (!isDigit(text[i]) || exponent > 100000)
                return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        pointAt += negativeExponent ? -exponent : exponent;
    }
    // Zero returns here whatever its exponent or sign. For other values, dropping leading zeros
    // makes the length test below a test of magnitude: "0.05" has the digits "005" and pointAt 1,
    // which become "5" and -1.
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos)
        return Money();
    digits.erase(0, leadingZeros);
    pointAt -= long(leadingZeros);

    // Digits up to the second decimal; more than 17 of them lie far beyond the range.
    const long kept = pointAt + 2;
    // Seventeen digits fit in 64 bits, so the loop below cannot overflow; bounded then applies the
    // exact limit.
    if (kept > 17)
        return std::nullopt;
    // Positions outside the digits count as zero, which pads "5" to 500 hundredths and lets a
    // small value like "1e-07" have a negative kept.
    const auto digitAt = [&](long index) {
        return index >= 0 && index < long(digits.size()) ? digits[std::size_t(index)] - '0' : 0;
    };
    std::int64_t hundredths = 0;
    for (long index = 0; index < kept; ++index)
        hundredths = hundredths * 10 + digitAt(index);
    // "-12.345" keeps 1234, sees the 5 and becomes 1235; the sign is applied afterwards, so halves
    // move away from zero. "0.005" keeps no digits, yet its 5 still gives 1.
    if (digitAt(kept) >= 5)
        ++hundredths;
    return bounded(negative ? -hundredths : hundredths);
}

QString twoDigits(std::int64_t value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

std::optional<Money> Money::fromJson(const boost::json::value &value)
{
    if (value.is_int64()) {
        const std::int64_t points = value.get_int64();
        if (points > kMaxWholePoints || points < -kMaxWholePoints)
            return std::nullopt;
        return Money(points * 100);
    }
    if (value.is_uint64()) {
        // Compared as unsigned, since a value above the signed range would change in the cast.
        if (value.get_uint64() > std::uint64_t(kMaxWholePoints))
            return std::nullopt;
        return Money(std::int64_t(value.get_uint64()) * 100);
    }
    if (value.is_double())
        return fromDecimalText(json::formatReal(value.get_double())); // NaN and infinities read as nothing
    return std::nullopt;
}

// Signs and exponents are refused here although fromDecimalText would take them. With at most two
// decimals let through, typed text is never rounded.
std::optional<Money> Money::fromTyped(QStringView text)
{
    std::string ascii;
    int decimals = -1; // none before the point is seen
    for (const QChar c : text) {
        if (c == u'.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
        } else if (c >= u'0' && c <= u'9') {
            // The count only runs once a point has set it to 0; the third decimal of "12.345"
            // raises it to 3 and fails the text.
            if (decimals >= 0 && ++decimals > 2)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        ascii += char(c.unicode());
    }
    // The loop accepts "." and empty text, so at least one digit is required here.
    if (ascii.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    return fromDecimalText(ascii);
}

boost::json::value Money::toJson() const
{
    // Counts up to kMaxHundredths are exact in a double, so the division is the only rounding and
    // gives the double nearest to the decimal.
    return boost::json::value(double(m_hundredths) / 100.0);
}

QString Money::toText() const
{
    const std::int64_t magnitude = m_hundredths < 0 ? -m_hundredths : m_hundredths;
    // The sign is taken separately because integer division loses it below one point: -50
    // hundredths gives 0 and 50, shown as "-0.50".
    const QString sign = m_hundredths < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(magnitude / 100) + u'.' + twoDigits(magnitude % 100);
}

QString Money::toWholeText() const
{
    const std::int64_t magnitude = m_hundredths < 0 ? -m_hundredths : m_hundredths;
    // Adding half a point to the magnitude rounds halves away from zero: -250 gives 300 / 100 = 3,
    // then "-3"; -49 gives "0" with no sign.
    const std::int64_t whole = (magnitude + 50) / 100;
    return QString::number(m_hundredths < 0 ? -whole : whole);
}

} // namespace lanmere
