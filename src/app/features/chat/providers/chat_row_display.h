#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

#include "core/services/api/chat_type.h"
#include "features/chat/providers/chat_provider.h"
#include "features/chat/widgets/message_bubble/bubble_text.h"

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
// The labels of the two wallet kinds, which have no content type of their own.
QString redPacketLabel();
QString transferLabel();

// "<sender>: " for a group's last message that has a sender; empty elsewhere.
QString senderPrefix(const ChatItem &item);

// The last message, else its type label; may be empty.
QString previewText(const ChatItem &item);

// The preview's message content when it holds animated emoji: an emoji-only text (one to
// three emoji) as 20 px still frames after the prefix, any other text as the prefix, its runs
// and 18 px frames inline. No pieces (and size 0) when the line is one plain text.
struct RichPreview
{
    int emojiSize = 0;
    QList<BubbleText::Run> pieces;

    // "emojiSize", and the pieces as "texts" and "assets" (empty for a piece of text), side by
    // side; an empty map when there are no pieces.
    QVariant toVariant() const;
};
RichPreview richPreview(const QString &prefix, const QString &text);

// The conversation kind a row opens as.
ChatType toChatType(ChatItemType type);

// The edit-mode row's time: "刚刚", minutes, the clock within a day, days within a week,
// else month/day; against Timestamp::now(), empty for no time.
QString formatTime(const std::optional<Timestamp> &time);

} // namespace lanmere::chat_row_display
