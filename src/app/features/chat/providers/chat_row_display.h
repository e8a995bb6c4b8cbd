#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "features/chat/providers/chat_provider.h"

namespace lanmere::chat_row_display {

// The unread badge: the count up to 999, then thousands with one decimal and "K", rounded
// half up in whole tenths so no floating-point formatting decides the digit.
QString unreadBadgeText(std::int64_t count);

// The join-request pill: "待审批", then the count, capped at "99+".
QString pendingPillText(std::int64_t count);

// "群组" or "频道"; empty for a private chat.
QString typeTag(ChatItemType type);

// The bracketed label and icon glyph of a non-text last message; empty for text or none.
QString messageTypeLabel(const std::optional<MessageContentType> &type);
QString messageTypeIcon(const std::optional<MessageContentType> &type);

// "<sender>: " for a group's last message that has a sender; empty elsewhere.
QString senderPrefix(const ChatItem &item);

// The last message, else its type label; may be empty.
QString previewText(const ChatItem &item);

} // namespace lanmere::chat_row_display
