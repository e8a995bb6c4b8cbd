/*
 * Turns JSON values into text by appending to one std::string. The public writers all go through
 * appendValue(), which walks the value recursively and hands strings, integers and reals to their
 * own append functions; the Qt forms convert the finished UTF-8 text at the end. formatReal()
 * shares appendReal() with the JSON path but names non-finite values where JSON gets null. The
 * orNull() overloads work the other way, building values from optional members.
 */
#include "json_write.h"

#include <QByteArray>
#include <QString>

#include <boost/json/value.hpp>

#include <charconv>
#include <cmath>

#include "core/utils/timestamp.h"

namespace lanmere::json {

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t at)
{
    // Reading past the end gives 0, which fits no continuation range, so a sequence cut off by the
    // end of the text counts as malformed.
    const auto byte = [&](std::size_t i) { return at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0u; };
    const auto inRange = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned lead = byte(0);
    // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, so the range begins at 0xC2.
    if (inRange(lead, 0xC2, 0xDF))
        return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (inRange(lead, 0xE0, 0xEF)) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form of a two-byte character;
        // 0xF0 with 0x90 below works alike.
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

// Alternates between copying a clean run and handling the one byte that ended it. Malformed input
// is replaced byte by byte: a three-byte character cut to its first two bytes gives two U+FFFD,
// since the second byte cannot start a sequence either.
void appendString(std::string &out, std::string_view s)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        // Copy the longest run that needs no escaping in one go.
        std::size_t end = i;
        while (end < s.size()) {
            const auto c = static_cast<unsigned char>(s[end]);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\')
                ++end;
            else if (const std::size_t length = c >= 0x80 ? utf8SequenceLength(s, end) : 0)
                end += length;
            else
                break;
        }
        out.append(s.substr(i, end - i));
        i = end;
        if (i == s.size())
            break;
        const auto c = static_cast<unsigned char>(s[i++]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c >= 0x80) {
                out += "\xEF\xBF\xBD"; // a byte that starts no valid UTF-8 sequence
            } else {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            }
        }
    }
    out.push_back('"');
}

template<class Integer>
void appendInteger(std::string &out, Integer value)
{
    // The longest 64-bit results, such as -9223372036854775808, take 20 characters; to_chars adds
    // no terminator, so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Shortest round-trip digits, laid out like ECMAScript's Number::toString with ".0" on whole
// numbers. `value` is finite.
void appendReal(std::string &out, double value)
{
    // -0.0 compares equal to 0, so only signbit() can tell the two apart.
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // "d.ddde±x": at most 17 digits and a three-digit exponent.
    char scientific[32];
    // Without a precision, to_chars gives the fewest digits that read back exactly. The loop below
    // stops only at the 'e', which infinity lacks, so callers must rule out non-finite values
    // first.
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, std::abs(value),
                                      std::chars_format::scientific);
    char digits[20];
    int k = 0;
    const char *p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    int exponent = 0;
    // from_chars accepts a '-' but not a '+', so the plus is skipped along with the 'e'.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
    // For 1500 the text 1.5e+03 gives digits 15, k = 2 and n = 4; n is where the decimal point
    // falls, counted from the first digit.
    const int n = exponent + 1; // the value is 0.digits × 10^n

    if (value < 0)
        out += '-';
    // Whole number: 15 with n = 4 is padded with two zeros to 1500.0.
    if (k <= n && n <= 21) {
        out.append(digits, std::size_t(k));
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 125 with n = 2 gives 12.5.
        out.append(digits, std::size_t(n));
        out += '.';
        out.append(digits + n, std::size_t(k - n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        // Below one: 0.05 has digit 5 and n = -1, so one zero goes between the point and the
        // digit.
        out.append(std::size_t(-n), '0');
        out.append(digits, std::size_t(k));
    } else {
        // One digit stands before the point, so the exponent is n - 1: 1e-7 has n = -6, just
        // outside the plain range, and 1e21 has n = 22.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits + 1, std::size_t(k - 1));
        }
        out += n - 1 >= 0 ? "e+" : "e-";
        appendInteger(out, std::abs(n - 1));
    }
}

// `indent` spaces per level with a line per member and element, as JSON.stringify(v, null, n);
// 0 writes the compact form.
void appendValue(std::string &out, const boost::json::value &value, int indent = 0, int depth = 0)
{
    const auto newLine = [&](int level) {
        if (indent <= 0)
            return;
        out.push_back('\n');
        out.append(std::size_t(indent) * std::size_t(level), ' ');
    };
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        break;
    case boost::json::kind::bool_:
        out += value.get_bool() ? "true" : "false";
        break;
    case boost::json::kind::int64:
        appendInteger(out, value.get_int64());
        break;
    case boost::json::kind::uint64:
        appendInteger(out, value.get_uint64());
        break;
    case boost::json::kind::double_:
        // JSON has no literal for NaN or infinity, and appendReal() requires a finite value.
        if (std::isfinite(value.get_double()))
            appendReal(out, value.get_double());
        else
            out += "null";
        break;
    case boost::json::kind::string:
        appendString(out, value.get_string());
        break;
    case boost::json::kind::array: {
        out.push_back('[');
        // Also tells after the loop whether anything was written: an empty array gets no line
        // break before its bracket. Objects below do the same.
        bool first = true;
        for (const boost::json::value &element : value.get_array()) {
            if (!first)
                out.push_back(',');
            first = false;
            newLine(depth + 1);
            appendValue(out, element, indent, depth + 1);
        }
        if (!first)
            newLine(depth);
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
            newLine(depth + 1);
            appendString(out, member.key());
            out.push_back(':');
            if (indent > 0)
                out.push_back(' ');
            appendValue(out, member.value(), indent, depth + 1);
        }
        if (!first)
            newLine(depth);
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

QString writeIndented(const boost::json::value &value, int spaces)
{
    std::string out;
    appendValue(out, value, spaces);
    // appendString() lets no invalid UTF-8 through, so this conversion loses nothing.
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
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
    // These names are not JSON, so text meant for a document must come from write(). The sign of a
    // NaN is dropped.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    std::string out;
    appendReal(out, value);
    return out;
}

boost::json::value orNull(const std::optional<std::string> &value)
{
    // An absent text becomes null while a present but empty one stays "", so a reader can tell
    // them apart.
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
