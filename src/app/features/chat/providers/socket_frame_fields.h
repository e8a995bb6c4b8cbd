#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/utils/json/json_fields.h"

namespace lanmere {

// The fields of a socket frame as the chat list's handlers read them, in Qt texts. Strict
// readers fail the frame on a value of the wrong kind (see ok()); the lenient one never fails.
class SocketFrameFields
{
public:
    // The frame is read in place: it must outlive the reader.
    explicit SocketFrameFields(const boost::json::object &frame) : m_fields(frame) {}

    // A JSON text or absent.
    std::optional<QString> text(std::string_view key);
    // Any value in its text form (null is absent).
    std::optional<QString> any(std::string_view key) const;
    // Any number, cut to a whole one.
    std::optional<std::int64_t> wholeNumber(std::string_view key) { return m_fields.optionalTruncatedInteger(key); }
    std::optional<std::int64_t> integer(std::string_view key) { return m_fields.optionalInteger(key); }
    std::optional<bool> boolean(std::string_view key) { return m_fields.optionalBoolean(key); }
    // The member when it is an object, else nullptr (never a failure).
    const boost::json::object *objectOrNull(std::string_view key) const;

    bool ok() const { return m_fields.ok(); }

private:
    json::JsonFields m_fields;
};

} // namespace lanmere
