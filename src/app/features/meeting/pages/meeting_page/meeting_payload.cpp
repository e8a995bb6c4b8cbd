/*
 * Turns a socket frame into a type string and an owned payload object, whose fields are then read
 * as text or flags. Anything that is not an object yields an empty result, so callers need no
 * check of their own.
 */
#include "features/meeting/pages/meeting_page/meeting_payload.h"

#include "core/utils/json/json_fields.h"

namespace lanmere::meeting_payload {

QString _extractEventType(const boost::json::value &frame)
{
    if (!frame.is_object())
        return {};
    return QString::fromStdString(json::JsonFields(frame.get_object()).textForm("type"));
}

boost::json::object _extractPayload(const boost::json::value &frame)
{
    if (!frame.is_object())
        return {};
    const boost::json::object &object = frame.get_object();
    const boost::json::value *data = object.if_contains("data");
    // Both branches copy, so the result outlives the frame. With "data" a string or null, the
    // frame itself serves as payload.
    return data && data->is_object() ? data->get_object() : object;
}

QString Fields::text(std::string_view key) const
{
    return QString::fromStdString(json::JsonFields(m_payload).textForm(key));
}

QString Fields::firstText(std::initializer_list<std::string_view> keys) const
{
    for (const std::string_view key : keys) {
        if (const QString value = text(key); !value.isEmpty())
            return value;
    }
    return {};
}

bool Fields::isTrue(std::string_view key) const
{
    return json::JsonFields(m_payload).isTrue(key);
}

} // namespace lanmere::meeting_payload
