#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

struct MessageItem;

// The pinned message as the server and the socket describe it, and the strip text of a
// message the user pins.

// "message_id", or "pinned_message_id" when that is absent or null, in its text form and
// trimmed; nothing when that leaves no text.
std::optional<QString> readPinnedMessageId(const boost::json::object &map);
// The same with "message_text" and "pinned_message_text".
std::optional<QString> readPinnedMessageText(const boost::json::object &map);
// "[表情]" for stickers and gifs; else the trimmed content, cut after 100 UTF-16 units (never
// inside a surrogate pair) with "..." when longer; else a placeholder by kind.
QString buildPinnedMessagePreview(const MessageItem &message);

} // namespace lanmere
