#include "ws_message.h"

#include <boost/json.hpp>

#include <limits>

#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

// The value of `key`, or nullptr when the key is missing or null.
const boost::json::value *present(const boost::json::object &object, std::string_view key)
{
    const boost::json::value *value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

bool isInteger(const boost::json::value &value)
{
    return value.is_int64()
        || (value.is_uint64() && value.get_uint64() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()));
}

} // namespace

WSMessage WSMessage::ofType(QString type)
{
    WSMessage message;
    message.type = std::move(type);
    return message;
}

WSMessage WSMessage::withData(QString type, boost::json::object data)
{
    WSMessage message;
    message.type = std::move(type);
    message.data = std::make_shared<const boost::json::object>(std::move(data));
    return message;
}

boost::json::object WSMessage::toJson() const
{
    boost::json::object object;
    object["type"] = type.toStdString();
    if (seq)
        object["seq"] = *seq;
    if (data)
        object["data"] = *data;
    return object;
}

QString WSMessage::toJsonString() const
{
    return json::writeString(toJson());
}

std::optional<WSIncomingFrame> WSIncomingFrame::decode(const QString &text)
{
    // All of a frame's object comes from one arena: a few allocations instead of one per
    // member and string. Copies a handler keeps of any part share the arena, which goes when
    // the frame and the last such copy are gone.
    const boost::json::storage_ptr arena =
        boost::json::make_shared_resource<boost::json::monotonic_resource>(std::size_t(text.size()) * 2);
    std::optional<boost::json::value> parsed = json::parseText(text, arena);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    auto object = std::make_shared<boost::json::object>(std::move(parsed->get_object()));

    WSIncomingFrame frame;
    if (const boost::json::value *type = present(*object, "type")) {
        if (!type->is_string())
            return std::nullopt;
        const boost::json::string &name = type->get_string();
        frame.type = QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    if (const boost::json::value *seq = present(*object, "seq"); seq && !isInteger(*seq))
        return std::nullopt;
    frame.object = std::move(object);
    return frame;
}

} // namespace lanmere
