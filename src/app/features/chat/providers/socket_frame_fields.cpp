/*
 * Passes each read on to the JSON field reader and turns its texts into Qt ones, keeping an absent
 * value absent.
 */
#include "features/chat/providers/socket_frame_fields.h"

#include <boost/json/value.hpp>

namespace lanmere {

namespace {

std::optional<QString> toQString(const std::optional<std::string> &text)
{
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

std::optional<QString> SocketFrameFields::text(std::string_view key)
{
    return toQString(m_fields.optionalText(key));
}

std::optional<QString> SocketFrameFields::any(std::string_view key) const
{
    return toQString(m_fields.optionalTextForm(key));
}

const boost::json::object *SocketFrameFields::objectOrNull(std::string_view key) const
{
    const boost::json::value *value = m_fields.value(key);
    // if_object() gives null for a value of another kind, so the caller can't tell that from a
    // missing key.
    return value ? value->if_object() : nullptr;
}

} // namespace lanmere
