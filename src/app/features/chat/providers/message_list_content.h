#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/services/api/message_content.h"
#include "features/chat/providers/message_item.h"

namespace lanmere::message_list {

// The lower-cased text after the last "." of a name; without a ".", the whole name.
QString extensionOf(const QString &name);

// The upload table's type for an extension, then the documents' own (Office files share the
// older formats' types), else "application/octet-stream".
QString getMimeType(const QString &extension);

// A forward that re-sends the message: the content rebuilt from the item, or nothing for a
// kind that cannot be rebuilt or lacks what it needs (then the server forwards it). Image
// and video parts announce the type of their URL's extension.
std::optional<MessageContent> buildForwardContent(const MessageItem &item);
// The wire type a rebuilt forward goes out as; nothing for kinds never rebuilt.
std::optional<std::int64_t> buildForwardType(MessageItemType type);

} // namespace lanmere::message_list
