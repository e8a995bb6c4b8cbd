/*
 * Reads typed fields out of one JSON object and remembers a field that does not fit instead of
 * throwing. The strict readers ask ok() first and give nothing once an error is held, so a caller
 * can read many fields in a row and check for failure at the end. The const readers, such as
 * textForm and lenientReal, record no error and keep working after one. Both kinds treat an
 * explicit null like a missing key. The reader holds a pointer to the object, and the views and
 * pointers it returns lead into it, so the document must outlive them all.
 */
#include "json_fields.h"

#include <boost/json/value.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "core/utils/json/json_write.h"

namespace lanmere::json {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Accepts only numbers held as integers: 3 passes, while 3.0 is held as a double and is refused.
std::optional<std::int64_t> asInteger(const boost::json::value &value)
{
    if (value.is_int64())
        return value.get_int64();
    // Checked before the cast, since 2^63 and above would come out negative.
    if (value.is_uint64() && value.get_uint64() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::int64_t(value.get_uint64());
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded, as a double cannot hold all of them exactly.
std::optional<double> asReal(const boost::json::value &value)
{
    if (value.is_double())
        return value.get_double();
    if (value.is_int64())
        return double(value.get_int64());
    if (value.is_uint64())
        return double(value.get_uint64());
    return std::nullopt;
}

} // namespace

const char *expectedName(Expected expected)
{
    switch (expected) {
    case Expected::Text: return "text";
    case Expected::Integer: return "integer";
    case Expected::Number: return "number";
    case Expected::Boolean: return "boolean";
    case Expected::Object: return "object";
    case Expected::Array: return "array";
    case Expected::Time: return "time";
    case Expected::Record: return "record";
    }
    return "value";
}

// An error inside a list reads like "items[2].name: expected text"; an empty path stands for the
// document's root.
std::string FieldError::describe() const
{
    return (field.empty() ? std::string("(root)") : field) + ": expected " + expectedName(expected);
}

// Strings come back bare, without quotes or escapes, while arrays and objects become JSON text.
// Only null has no text form.
std::optional<std::string> textForm(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null: return std::nullopt;
    case boost::json::kind::string: return std::string(value.get_string());
    case boost::json::kind::bool_: return std::string(value.get_bool() ? "true" : "false");
    case boost::json::kind::int64: return std::to_string(value.get_int64());
    case boost::json::kind::uint64: return std::to_string(value.get_uint64());
    case boost::json::kind::double_: return formatReal(value.get_double());
    case boost::json::kind::array:
    case boost::json::kind::object: return write(value);
    }
    return std::nullopt;
}

// The whole text must be one finite number: " +1.5 " gives 1.5, while "1.5kg", "inf" and blank
// text give nothing.
std::optional<double> parseDecimal(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes no leading '+', which a decimal text may carry.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // A second sign is refused here because from_chars accepts a minus and would read "+-5" as -5.
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-'))
        return std::nullopt;
    double out = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(out))
        return std::nullopt;
    return out;
}

// `path` is where this object sits in the document; with "items[2]", an error on "id" is reported
// as "items[2].id".
JsonFields::JsonFields(const boost::json::object &object, std::string path)
    : m_object(&object), m_path(std::move(path))
{
}

// A value that is not an object starts the reader off failed, with an empty path for the root.
JsonFields::JsonFields(const boost::json::value &value) : m_object(value.if_object())
{
    if (!m_object)
        m_error = FieldError{{}, Expected::Object};
}

const boost::json::value *JsonFields::value(std::string_view key) const
{
    // The const readers get here without asking ok(), so a reader built on a non-object has to be
    // caught at this point.
    if (!m_object)
        return nullptr;
    const boost::json::value *found = find(key);
    return found && !found->is_null() ? found : nullptr;
}

// Records read their fields in about the order the server writes them, so in an object of
// ordinary size the search starts right after the key found last.
const boost::json::value *JsonFields::find(std::string_view key) const
{
    constexpr std::size_t kScanned = 18; // beyond this, the object's own hash index
    const std::size_t size = m_object->size();
    if (size > kScanned)
        return m_object->if_contains(key);
    const boost::json::key_value_pair *entries = m_object->begin();
    // Tries every entry once, wrapping at the end, so read order changes the speed but not the
    // result: with 5 keys and a start of 3 it looks at 3, 4, 0, 1, 2.
    for (std::size_t i = 0, at = m_nextIndex; i < size; ++i, ++at) {
        // The start equals the size after the last entry was found, so the index is wrapped before
        // it is used.
        if (at >= size)
            at = 0;
        if (entries[at].key() == key) {
            // Changed by const reads as well, so one reader must not be used from two threads at
            // once.
            m_nextIndex = at + 1;
            return &entries[at].value();
        }
    }
    return nullptr;
}

std::string JsonFields::childPath(std::string_view key) const
{
    std::string path = m_path;
    if (!path.empty())
        path += '.';
    path += key;
    return path;
}

// Keeps the first error and ignores later ones; the path is put together only when it is stored,
// so successful reads build no string.
void JsonFields::fail(std::string_view key, Expected expected)
{
    if (!m_error)
        m_error = FieldError{childPath(key), expected};
}

// The view points into the JSON string and copies nothing; optionalText is the variant whose
// result outlives the document.
std::optional<std::string_view> JsonFields::optionalTextView(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        fail(key, Expected::Text);
        return std::nullopt;
    }
    return std::string_view(v->get_string());
}

// Empty text, a missing key and a wrong type all give an empty view; ok() tells the wrong type
// apart.
std::string_view JsonFields::textView(std::string_view key)
{
    return optionalTextView(key).value_or(std::string_view());
}

std::optional<std::string> JsonFields::optionalText(std::string_view key)
{
    const std::optional<std::string_view> found = optionalTextView(key);
    return found ? std::optional<std::string>(std::in_place, *found) : std::nullopt;
}

// The fallback also comes back for a wrong type or after an earlier error, so getting it does not
// mean the key was missing. The same holds for the other readers with a fallback that record
// errors.
std::string JsonFields::text(std::string_view key, std::string fallback)
{
    std::optional<std::string> found = optionalText(key);
    return found ? std::move(*found) : std::move(fallback);
}

std::optional<std::int64_t> JsonFields::optionalInteger(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    std::optional<std::int64_t> found = asInteger(*v);
    if (!found)
        fail(key, Expected::Integer);
    return found;
}

std::int64_t JsonFields::integer(std::string_view key, std::int64_t fallback)
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<double> JsonFields::optionalReal(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    std::optional<double> found = asReal(*v);
    if (!found)
        fail(key, Expected::Number);
    return found;
}

double JsonFields::real(std::string_view key, double fallback)
{
    return optionalReal(key).value_or(fallback);
}

std::optional<bool> JsonFields::optionalBoolean(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    if (!v->is_bool()) {
        fail(key, Expected::Boolean);
        return std::nullopt;
    }
    return v->get_bool();
}

bool JsonFields::boolean(std::string_view key, bool fallback)
{
    return optionalBoolean(key).value_or(fallback);
}

// Cuts a fraction toward zero, so 2.9 gives 2 and -2.9 gives -2, where optionalInteger would
// record an error.
std::optional<std::int64_t> JsonFields::optionalTruncatedInteger(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    // Integers are read exactly by the strict reader, which also records the error for text and
    // other types.
    if (!v->is_double())
        return optionalInteger(key);
    // 2^63 is exact as a double; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    const double d = std::trunc(v->get_double());
    if (d >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself fits, hence the strict comparison. Converting a double outside the range would
    // be undefined behaviour, so both limits are tested before the cast.
    if (d < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(d);
}

const boost::json::object *JsonFields::object(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return nullptr;
    if (!v->is_object())
        fail(key, Expected::Object);
    // if_object gives null for a wrong type, so the caller sees the same null as for a missing
    // key, but with the error recorded.
    return v->if_object();
}

const boost::json::array *JsonFields::array(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return nullptr;
    if (!v->is_array())
        fail(key, Expected::Array);
    return v->if_array();
}

// One element that is not text discards the whole list: ["a", 1] under "tags" gives an empty list
// and an error at "tags[1]".
std::vector<std::string> JsonFields::textList(std::string_view key)
{
    std::vector<std::string> out;
    const boost::json::array *list = array(key);
    if (!list)
        return out;
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const boost::json::value &element = (*list)[i];
        if (!element.is_string()) {
            // Set directly because the path carries an index. No earlier error is lost, as array()
            // returns a list only while ok() holds.
            m_error = FieldError{childPath(key) + '[' + std::to_string(i) + ']', Expected::Text};
            return {};
        }
        out.emplace_back(element.get_string());
    }
    return out;
}

// Visits the elements in order, passing each its path, such as "items[0]", for a nested reader to
// start from. A false from `visit` ends the walk and records nothing here. An element that is not
// an object also ends it, with an error, after those before it have been visited.
void JsonFields::forEachObject(std::string_view key,
                               const std::function<bool(const boost::json::object &, std::string &&)> &visit)
{
    const boost::json::array *list = array(key);
    if (!list)
        return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string path = childPath(key) + '[' + std::to_string(i) + ']';
        const boost::json::object *element = (*list)[i].if_object();
        if (!element) {
            m_error = FieldError{std::move(path), Expected::Object};
            return;
        }
        if (!visit(*element, std::move(path)))
            return;
    }
}

// A function-local static, so a reader that keeps its address stays valid while the program runs.
const boost::json::object &JsonFields::emptyObject()
{
    static const boost::json::object empty;
    return empty;
}

std::optional<std::string> JsonFields::optionalTextForm(std::string_view key) const
{
    const boost::json::value *v = value(key);
    return v ? json::textForm(*v) : std::nullopt;
}

std::string JsonFields::textForm(std::string_view key, std::string fallback) const
{
    std::optional<std::string> found = optionalTextForm(key);
    return found ? std::move(*found) : std::move(fallback);
}

// Only a JSON true counts; 1 and the text "true" give false.
bool JsonFields::isTrue(std::string_view key) const
{
    const boost::json::value *v = value(key);
    return v && v->is_bool() && v->get_bool();
}

// Takes numbers as they are and then tries the text form, so "12.5" gives 12.5, while true becomes
// "true" and gives nothing.
std::optional<double> JsonFields::lenientReal(std::string_view key) const
{
    const boost::json::value *v = value(key);
    if (!v)
        return std::nullopt;
    if (std::optional<double> number = asReal(*v))
        return number;
    std::optional<std::string> text = json::textForm(*v);
    return text ? parseDecimal(*text) : std::nullopt;
}

std::optional<Timestamp> JsonFields::optionalTime(std::string_view key)
{
    const boost::json::value *v = ok() ? value(key) : nullptr;
    if (!v)
        return std::nullopt;
    std::optional<Timestamp> parsed;
    if (v->is_string())
        parsed = Timestamp::parseIso8601(v->get_string());
    // Still empty both for a value that is not text and for text that does not parse, so one check
    // reports either.
    if (!parsed)
        fail(key, Expected::Time);
    return parsed;
}

Timestamp JsonFields::time(std::string_view key, Timestamp fallback)
{
    return optionalTime(key).value_or(fallback);
}

// Goes through the text form, so a bare number reaches the lenient parser as its digits; a failed
// parse records no error.
std::optional<Timestamp> JsonFields::lenientTime(std::string_view key) const
{
    std::optional<std::string> text = optionalTextForm(key);
    return text ? Timestamp::parseLenient(*text) : std::nullopt;
}

} // namespace lanmere::json
