#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/fwd.hpp>

class QByteArray;
class QString;

namespace lanmere {
class Timestamp;
}

namespace lanmere::json {

// Compact JSON text of `value`: object keys in insertion order, no white space, integers as
// integers, reals in their shortest round-trip form with ".0" on whole numbers (10.0, not
// 1E1), non-finite reals as null, strings escaped as JSON requires (UTF-8 kept, control
// characters escaped, invalid UTF-8 replaced by U+FFFD so the output is always valid JSON).
std::string write(const boost::json::value &value);
QByteArray writeBytes(const boost::json::value &value);
QString writeString(const boost::json::value &value);
// The same over lines, each level indented by `spaces` more ("{\n  \"a\": 1\n}"); an empty
// object or array stays "{}" or "[]".
QString writeIndented(const boost::json::value &value, int spaces);

// The shortest decimal text that reads back as `value`: plain notation with ".0" on whole
// numbers from 1e-6 up to below 1e21 (0.1, 10.0, -0.0, 100000000000000000000.0), otherwise
// exponent notation (1e-7, 1.5e+21). Non-finite values give "NaN", "Infinity", "-Infinity".
std::string formatReal(double value);

// A record's optional member as JSON: its value, or null when absent.
boost::json::value orNull(const std::optional<std::string> &value);
boost::json::value orNull(const std::optional<std::int64_t> &value);
// A time as local ISO-8601 text (Timestamp::toIso8601), or null when absent.
boost::json::value orNull(const std::optional<Timestamp> &value);

} // namespace lanmere::json
