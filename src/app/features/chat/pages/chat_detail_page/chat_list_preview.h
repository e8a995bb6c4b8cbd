#pragma once

#include <QString>

#include "features/chat/providers/chat_provider.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

// What an own send writes into its chat's row of the conversation list: one constructor per
// kind of send. Edits, red packets and transfers write none.
struct ChatListPreview
{
    QString text;
    MessageContentType type = MessageContentType::Text;

    static ChatListPreview plainText(const QString &trimmed) { return {trimmed, MessageContentType::Text}; }
    static ChatListPreview customEmoji() { return {QStringLiteral("[自定义表情]"), MessageContentType::Photo}; }
    // "[图片]" for one, "[N张图片]" for more.
    static ChatListPreview images(int count);
    // A pasted, camera or dropped image.
    static ChatListPreview image() { return images(1); }
    static ChatListPreview video() { return {QStringLiteral("[视频]"), MessageContentType::Video}; }
    static ChatListPreview pickedFile() { return {QStringLiteral("[文件]"), MessageContentType::File}; }
    static ChatListPreview droppedFile(const QString &fileName)
    {
        return {QStringLiteral("[文件] ") + fileName, MessageContentType::File};
    }
    static ChatListPreview location() { return {QStringLiteral("[位置]"), MessageContentType::Location}; }
    static ChatListPreview voice() { return {QStringLiteral("[语音]"), MessageContentType::Voice}; }

    friend bool operator==(const ChatListPreview &, const ChatListPreview &) = default;
};

// The one line the reply and edit strip shows for the message it points at.
QString composerMessagePreview(const MessageItem &message);

} // namespace lanmere
