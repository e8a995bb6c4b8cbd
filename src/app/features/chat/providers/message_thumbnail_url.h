#pragma once

#include <QString>

#include <optional>

#include "features/chat/providers/message_item.h"

namespace lanmere::message_list {

// The URL to warm for an item's picture: an image's media URL or a video's thumbnail, on the
// current server when given as a path. Nothing for other kinds, empty values and local files.
std::optional<QString> thumbnailPrefetchUrl(const MessageItem &item);

} // namespace lanmere::message_list
