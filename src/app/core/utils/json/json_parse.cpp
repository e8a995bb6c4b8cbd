/*
 * Reads JSON text into a Boost value in one pass; malformed or incomplete text gives an empty
 * result. The QString and QByteArray forms come down to the overload that takes a storage, which
 * runs a basic_parser around ValueBuilder. The parser reports each piece of the document to the
 * builder's on_ methods, which push it onto a value stack, and closing an array or object folds
 * its pushed members into one value. Once the whole input has been accepted, the single value left
 * is released to the caller.
 */
#include "json_parse.h"

#include <QByteArray>
#include <QString>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <exception>
#include <string>

namespace lanmere::json {

namespace {

// Builds the value like Boost's own parser, except for reals: Boost 1.81 rounds some
// decimal texts to a neighbouring double, so each real is converted again from its text.
class ValueBuilder
{
public:
    // basic_parser takes these four limits from its handler and reports an error when a document
    // passes one.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    using error_code = boost::json::error_code;
    using string_view = boost::json::string_view;

    ValueBuilder(unsigned char *temporary, std::size_t size) : stack({}, temporary, size) {}

    // Public because parse() resets it with the caller's storage beforehand and releases the
    // finished value from it.
    boost::json::value_stack stack;

    bool on_document_begin(error_code &) { return true; }
    bool on_document_end(error_code &) { return true; }
    bool on_object_begin(error_code &) { return true; }
    bool on_object_end(std::size_t n, error_code &)
    {
        // Keys and values lie on the stack in turn: {"a":1,"b":2} ends with n = 2, and its four
        // entries become one object.
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(error_code &) { return true; }
    bool on_array_end(std::size_t n, error_code &)
    {
        stack.push_array(n);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code &)
    {
        // Text arriving in several parts gathers on the stack until push_key() or push_string()
        // adds the last part and closes it.
        stack.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code &)
    {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code &)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code &)
    {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(string_view s, error_code &)
    {
        m_number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code &)
    {
        // An integer needs no second conversion, but parts left here would be put in front of the
        // next real.
        m_number.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code &)
    {
        m_number.clear();
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code &)
    {
        // The last piece joins any earlier ones here, so the conversion below sees the number's
        // whole text.
        m_number.append(s.data(), s.size());
        double exact = 0;
        const char *end = m_number.data() + m_number.size();
        const auto result = std::from_chars(m_number.data(), end, exact);
        // Out of range (1e400) keeps Boost's own reading.
        stack.push_double(result.ec == std::errc() && result.ptr == end ? exact : d);
        m_number.clear();
        return true;
    }
    bool on_bool(bool b, error_code &)
    {
        stack.push_bool(b);
        return true;
    }
    bool on_null(error_code &)
    {
        stack.push_null();
        return true;
    }
    bool on_comment_part(string_view, error_code &) { return true; }
    bool on_comment(string_view, error_code &) { return true; }

private:
    // Text of the number being read; empty between numbers.
    std::string m_number;
};

} // namespace

std::optional<boost::json::value> parse(std::string_view text, std::size_t maxDepth)
{
    // A default storage_ptr stands for Boost's default memory resource.
    return parse(text, boost::json::storage_ptr(), maxDepth);
}

std::optional<boost::json::value> parse(std::string_view text, const boost::json::storage_ptr &storage,
                                        std::size_t maxDepth)
{
    try {
        boost::json::parse_options options;
        options.max_depth = maxDepth;
        // The builder's working stack starts here; only deep or wide documents outgrow it.
        unsigned char temporary[4096];
        boost::json::basic_parser<ValueBuilder> parser(options, temporary, sizeof temporary);
        // Must come before write_some(): the builder starts on default storage, and the value has
        // to be allocated from the caller's.
        parser.handler().stack.reset(storage);
        boost::json::error_code error;
        // False says that no more input follows, so a text that stops short, such as "[1,", is an
        // error and not a pause.
        const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
        // The parser stops after one complete value: for "1 2" it leaves the 2 unread, and used
        // falls short of the size.
        if (error || used != text.size() || !parser.done())
            return std::nullopt;
        return parser.handler().stack.release();
    } catch (const std::exception &) {
        // Allocation failures and sizes beyond Boost's limits.
        return std::nullopt;
    }
}

std::optional<boost::json::value> parseBytes(const QByteArray &utf8, std::size_t maxDepth)
{
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), maxDepth);
}

std::optional<boost::json::value> parseText(const QString &text, std::size_t maxDepth)
{
    return parseBytes(text.toUtf8(), maxDepth);
}

std::optional<boost::json::value> parseText(const QString &text, const boost::json::storage_ptr &storage,
                                            std::size_t maxDepth)
{
    // parse() only views these bytes, so they must live until it returns.
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), storage, maxDepth);
}

} // namespace lanmere::json
