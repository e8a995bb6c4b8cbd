#include "json_write.h"

#include <QByteArray>
#include <QString>

#include <boost/json/value.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/utils/timestamp.h"

namespace lanmere::json {

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0u; };
    const auto inRange = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned lead = byte(0);
    if (inRange(lead, 0xC2, 0xDF))
        return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (inRange(lead, 0xE0, 0xEF)) {
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = lead == 0xED ? 0x9F : 0xBF; // no UTF-16 surrogates
        return inRange(byte(1), lo, hi) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (inRange(lead, 0xF0, 0xF4)) {
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
        return inRange(byte(1), lo, hi) && inRange(byte(2), 0x80, 0xBF) && inRange(byte(3), 0x80, 0xBF)
            ? 4
            : 0;
    }
    return 0;
}

void appendString(std::string &out, std::string_view s)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            std::size_t end = i + 1;
            while (end < s.size()) {
                const auto d = static_cast<unsigned char>(s[end]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\')
                    break;
                ++end;
            }
            out.append(s.substr(i, end - i));
            i = end;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            }
            ++i;
            continue;
        }
        if (const std::size_t length = utf8SequenceLength(s, i)) {
            out.append(s.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

void appendValue(std::string &out, const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        break;
    case boost::json::kind::bool_:
        out += value.get_bool() ? "true" : "false";
        break;
    case boost::json::kind::int64:
        out += std::to_string(value.get_int64());
        break;
    case boost::json::kind::uint64:
        out += std::to_string(value.get_uint64());
        break;
    case boost::json::kind::double_:
        out += std::isfinite(value.get_double()) ? formatReal(value.get_double()) : "null";
        break;
    case boost::json::kind::string:
        appendString(out, value.get_string());
        break;
    case boost::json::kind::array: {
        out.push_back('[');
        bool first = true;
        for (const boost::json::value &element : value.get_array()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendValue(out, element);
        }
        out.push_back(']');
        break;
    }
    case boost::json::kind::object: {
        out.push_back('{');
        bool first = true;
        for (const boost::json::key_value_pair &member : value.get_object()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendString(out, member.key());
            out.push_back(':');
            appendValue(out, member.value());
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

std::string write(const boost::json::value &value)
{
    std::string out;
    appendValue(out, value);
    return out;
}

QByteArray writeBytes(const boost::json::value &value)
{
    const std::string text = write(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString writeString(const boost::json::value &value)
{
    const std::string text = write(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string formatReal(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form, "d.ddde±x", then laid out like
    // ECMAScript's Number::toString, with ".0" on whole numbers.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.')
            digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    const int k = int(digits.size());
    const int n = exponent + 1; // the value is 0.digits × 10^n

    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits;
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n));
        out += '.';
        out += digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

boost::json::value orNull(const std::optional<std::string> &value)
{
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

boost::json::value orNull(const std::optional<std::int64_t> &value)
{
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

boost::json::value orNull(const std::optional<Timestamp> &value)
{
    return value ? boost::json::value(value->toIso8601()) : boost::json::value(nullptr);
}

} // namespace lanmere::json
