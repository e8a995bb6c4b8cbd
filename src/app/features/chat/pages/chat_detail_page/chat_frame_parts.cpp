/*
 * Picks the type, payload and chat id out of a parsed socket frame. The two functions taking any
 * JSON value test for an object first.
 */
#include "features/chat/pages/chat_detail_page/chat_frame_parts.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

QString extractWsType(const boost::json::value &frame)
{
    const boost::json::object *object = frame.if_object();
    if (!object)
        return {};
    return SocketFrameFields(*object).any("type").value_or(QString());
}

boost::json::object extractWsPayload(const boost::json::value &frame)
{
    const boost::json::object *object = frame.if_object();
    if (!object)
        return {};
    // A flat frame such as {"type": "x", "chat_id": "7"} has no "data" and is returned whole.
    if (const boost::json::object *data = SocketFrameFields(*object).objectOrNull("data"))
        return *data;
    return *object;
}

bool frameIsForChat(const boost::json::object &frame, const QString &chatId)
{
    // A missing "chat_id" is an empty optional, which equals no string, not even an empty
    // `chatId`.
    return SocketFrameFields(frame).any("chat_id") == chatId;
}

} // namespace lanmere
