#pragma once

#include <QString>
#include <QStringView>

#include <boost/json/fwd.hpp>

#include <compare>
#include <cstdint>
#include <optional>

namespace lanmere {

// An amount of in-app points, held exactly as a signed count of hundredths. The wire carries
// amounts as JSON numbers that may be reals; they are read through their shortest decimal
// text, so 0.1 + 0.2 never turns into 0.30000000000000004 here and no sum or balance check
// is made in floating point.
class Money
{
public:
    // The largest magnitude read or typed: 10^13 points.
    static constexpr std::int64_t kMaxHundredths = 1'000'000'000'000'000;

    constexpr Money() = default;
    static constexpr Money fromHundredths(std::int64_t hundredths) { return Money(hundredths); }

    // A JSON number: an integer exactly, a real through its shortest decimal text, a third
    // decimal and beyond rounded half away from zero. Nothing for anything else and for a
    // magnitude beyond 10^13 points.
    static std::optional<Money> fromJson(const boost::json::value &value);
    // What the user typed: ASCII digits with at most one "." and at most two decimals
    // ("05", "0.", "12.3"). Nothing for anything else, and for a value beyond the range.
    static std::optional<Money> fromTyped(QStringView text);

    constexpr std::int64_t hundredths() const { return m_hundredths; }

    // A JSON real whose shortest form is the decimal: 10 → 10.0, 12.34 → 12.34.
    boost::json::value toJson() const;
    // "12.34", "-50.00", "0.00".
    QString toText() const;
    // The whole number, half away from zero: 0.5 → "1", -2.5 → "-3".
    QString toWholeText() const;

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(std::int64_t hundredths) : m_hundredths(hundredths) {}

    std::int64_t m_hundredths = 0;
};

} // namespace lanmere
