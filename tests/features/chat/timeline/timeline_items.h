#pragma once

#include <QString>

#include <optional>

#include "core/utils/timestamp.h"
#include "features/chat/providers/message_item.h"

namespace lanmere::testing {

// A local wall-clock instant (the zone the test pins).
inline Timestamp localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return *Timestamp::fromLocal(CivilTime{year, month, day, hour, minute, second});
}

// A text message of chat "c1" for the list, built from heap texts.
inline MessageItem timelineItem(const char *id, const char *sender, Timestamp createdAt, bool outgoing = false)
{
    MessageItem item;
    item.id = QString::fromUtf8(id);
    item.chatId = QString::fromUtf8("c1");
    item.senderId = QString::fromUtf8(sender);
    item.senderName = QString::fromUtf8(sender).toUpper();
    item.content = QString::fromUtf8("text of ") + item.id;
    item.createdAt = createdAt;
    item.isOutgoing = outgoing;
    item.status = MessageStatus::Sent;
    return item;
}

} // namespace lanmere::testing
