#pragma once

#include <chrono>

#include "features/chat/providers/message_item.h"

namespace lanmere::testing {

// A sent message from "Bob" in chat "c1", `age` old: "hello <id>" unless given a text.
inline MessageItem bobMessage(const char *id, MessageItemType type = MessageItemType::Text,
                              std::chrono::minutes age = std::chrono::minutes(1), const QString &text = {})
{
    MessageItem item;
    item.id = QString::fromLatin1(id);
    item.chatId = QStringLiteral("c1");
    item.senderId = QStringLiteral("u-bob");
    item.senderName = QStringLiteral("Bob");
    item.type = type;
    item.content = text.isEmpty() ? QStringLiteral("hello ") + item.id : text;
    item.status = MessageStatus::Sent;
    item.seq = 7;
    item.createdAt = Timestamp::now() - age;
    return item;
}

} // namespace lanmere::testing
