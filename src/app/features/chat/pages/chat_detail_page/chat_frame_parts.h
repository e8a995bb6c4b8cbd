#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

namespace lanmere {

// The parts of a socket frame the conversation's handlers read; any value is accepted, a
// frame that is not an object gives the empty result.

// The frame's "type" in its text form; "" when the frame is not an object or has no type.
QString extractWsType(const boost::json::value &frame);
// A copy of the frame's "data" when that is an object, else a copy of the frame itself; an
// empty object when the frame is not one.
boost::json::object extractWsPayload(const boost::json::value &frame);
// Whether the frame's "chat_id", in its text form, is `chatId`.
bool frameIsForChat(const boost::json::object &frame, const QString &chatId);

} // namespace lanmere
