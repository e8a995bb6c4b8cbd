#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/json/fwd.hpp>

#include "core/utils/timestamp.h"

namespace lanmere::json {

// What a field should have held when a record's reading failed.
enum class Expected { Text, Integer, Number, Boolean, Object, Array, Time, Record };
const char *expectedName(Expected expected);

struct FieldError
{
    std::string field; // path from the record's root: "reactions[1].created_at"
    Expected expected;

    std::string describe() const; // "reactions[1].created_at: expected time"
};

// The text form of a value, as ids and a few fields are read: a text unchanged, an integer
// in decimal, a real as formatReal() writes it (12.0, 0.5), a boolean as "true" or "false",
// an array or object as its compact JSON; null gives nothing.
std::optional<std::string> textForm(const boost::json::value &value);

// A decimal number in text (white space around it allowed, exponent allowed); nothing for
// anything else, non-finite values included.
std::optional<double> parseDecimal(std::string_view text);

// Strict reading of one JSON object into a record. A missing key and null are alike absent
// and give the caller's default; a value of the wrong kind makes the whole record fail. The
// first failure is kept; after it every reader gives its default, and finish() gives
// nothing:
//
//     std::optional<User> User::fromJson(const boost::json::object &object)
//     {
//         json::JsonFields f(object);
//         User user;
//         user.id = f.textForm("id");
//         user.status = f.integer("status", 1);
//         user.lastSeen = f.optionalTime("last_seen");
//         user.createdAt = f.time("created_at", Timestamp::now());
//         return f.finish(std::move(user));
//     }
//
// Nested records take a reader: either `T read(JsonFields &)`, whose failures keep their
// path ("content.media.size"), or `std::optional<T> fromJson(const boost::json::object &)`.
class JsonFields
{
public:
    // The object is read in place: it must outlive the reader.
    explicit JsonFields(const boost::json::object &object, std::string path = {});
    // A value that is not an object fails at once.
    explicit JsonFields(const boost::json::value &value);

    // The raw value, nullptr when missing or null: for rules of a record's own.
    const boost::json::value *value(std::string_view key) const;
    bool has(std::string_view key) const { return value(key) != nullptr; }

    // Kind-checked readers.
    std::optional<std::string> optionalText(std::string_view key);
    std::string text(std::string_view key, std::string fallback = {});
    // The same without a copy: a view into the object, valid while it lives.
    std::optional<std::string_view> optionalTextView(std::string_view key);
    std::string_view textView(std::string_view key);
    // int64, or uint64 up to INT64_MAX; a real (1.0 included) fails.
    std::optional<std::int64_t> optionalInteger(std::string_view key);
    std::int64_t integer(std::string_view key, std::int64_t fallback = 0);
    // Any number, integers included.
    std::optional<double> optionalReal(std::string_view key);
    double real(std::string_view key, double fallback = 0.0);
    std::optional<bool> optionalBoolean(std::string_view key);
    bool boolean(std::string_view key, bool fallback = false);
    // Any number, a real cut towards zero (saturating at the int64 limits).
    std::optional<std::int64_t> optionalTruncatedInteger(std::string_view key);
    // nullptr when absent or of the wrong kind (which fails the record).
    const boost::json::object *object(std::string_view key);
    const boost::json::array *array(std::string_view key);
    // A list of texts; absent gives an empty list.
    std::vector<std::string> textList(std::string_view key);

    // Readers that never fail.
    std::optional<std::string> optionalTextForm(std::string_view key) const;
    std::string textForm(std::string_view key, std::string fallback = {}) const;
    // True only for the JSON literal true.
    bool isTrue(std::string_view key) const;
    // A number as a real; any other value through its text form and parseDecimal().
    std::optional<double> lenientReal(std::string_view key) const;

    // Times: strict (text in Timestamp::parseIso8601's form, or the record fails) and
    // lenient (the text form through Timestamp::parseLenient, nothing when it does not read).
    std::optional<Timestamp> optionalTime(std::string_view key);
    Timestamp time(std::string_view key, Timestamp fallback);
    std::optional<Timestamp> lenientTime(std::string_view key) const;

    // A nested record; absent gives nothing, a non-object or a failing reader fails.
    template<class Reader>
    auto optionalRecord(std::string_view key, Reader &&reader);
    // The same, with an absent member read as an empty object.
    template<class Reader>
    auto record(std::string_view key, Reader &&reader);
    // A list of records; absent gives an empty list, any element that is not an object or
    // fails its reader fails the whole record.
    template<class Reader>
    auto recordList(std::string_view key, Reader &&reader);

    // Fails the record at `key` (for rules of a record's own).
    void fail(std::string_view key, Expected expected);
    bool ok() const { return !m_error.has_value(); }
    const std::optional<FieldError> &error() const { return m_error; }

    template<class T>
    std::optional<std::decay_t<T>> finish(T &&record) const
    {
        if (!ok())
            return std::nullopt;
        return std::optional<std::decay_t<T>>(std::forward<T>(record));
    }

private:
    template<class Reader>
    struct RecordOf;

    std::string childPath(std::string_view key) const;
    static const boost::json::object &emptyObject();
    // Calls `visit` with each element of the list under `key` that is an object, and its
    // path; stops at the first non-object (failing the record) or when `visit` says false.
    void forEachObject(std::string_view key,
                       const std::function<bool(const boost::json::object &, std::string &&)> &visit);

    template<class T, class Reader>
    std::optional<T> readNested(const boost::json::object &object, std::string path, Reader &reader);

    const boost::json::value *find(std::string_view key) const;

    const boost::json::object *m_object = nullptr;
    mutable std::size_t m_nextIndex = 0; // where find() starts looking
    std::string m_path;
    std::optional<FieldError> m_error;
};

template<class Reader>
struct JsonFields::RecordOf
{
    static auto pick()
    {
        if constexpr (std::is_invocable_v<Reader &, JsonFields &>)
            return std::type_identity<std::decay_t<std::invoke_result_t<Reader &, JsonFields &>>>{};
        else
            return std::type_identity<
                typename std::invoke_result_t<Reader &, const boost::json::object &>::value_type>{};
    }
    using type = typename decltype(pick())::type;
};

template<class T, class Reader>
std::optional<T> JsonFields::readNested(const boost::json::object &object, std::string path, Reader &reader)
{
    if constexpr (std::is_invocable_v<Reader &, JsonFields &>) {
        JsonFields nested(object, std::move(path));
        T result = std::invoke(reader, nested);
        if (!nested.ok()) {
            m_error = std::move(nested.m_error);
            return std::nullopt;
        }
        return result;
    } else {
        std::optional<T> result = std::invoke(reader, object);
        if (!result)
            m_error = FieldError{std::move(path), Expected::Record};
        return result;
    }
}

template<class Reader>
auto JsonFields::optionalRecord(std::string_view key, Reader &&reader)
{
    using T = typename RecordOf<Reader>::type;
    const boost::json::object *nested = object(key);
    return nested ? readNested<T>(*nested, childPath(key), reader) : std::optional<T>();
}

template<class Reader>
auto JsonFields::record(std::string_view key, Reader &&reader)
{
    using T = typename RecordOf<Reader>::type;
    const boost::json::object *nested = object(key);
    if (!ok())
        return T{};
    return readNested<T>(nested ? *nested : emptyObject(), childPath(key), reader).value_or(T{});
}

template<class Reader>
auto JsonFields::recordList(std::string_view key, Reader &&reader)
{
    using T = typename RecordOf<Reader>::type;
    std::vector<T> list;
    forEachObject(key, [&](const boost::json::object &element, std::string &&path) {
        std::optional<T> item = readNested<T>(element, std::move(path), reader);
        if (!item)
            return false;
        list.push_back(std::move(*item));
        return true;
    });
    if (!ok())
        list.clear();
    return list;
}

} // namespace lanmere::json
