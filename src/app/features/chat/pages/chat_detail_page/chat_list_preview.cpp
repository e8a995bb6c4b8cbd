/*
 * Builds the short texts that stand for a message: the list row's text for sent images, and the
 * line in the reply and edit strip. The strip names media by kind and falls back to the message's
 * content. The two differ on purpose of place, so an image reads "[图片]" in the row and "📷 图片" in
 * the strip.
 */
#include "features/chat/pages/chat_detail_page/chat_list_preview.h"

#include "features/chat/providers/chat_row_display.h"

namespace lanmere {

ChatListPreview ChatListPreview::images(int count)
{
    // Zero and negative counts read as a single image; 3 gives "[3张图片]".
    if (count <= 1)
        return {QStringLiteral("[图片]"), MessageContentType::Photo};
    return {QStringLiteral("[") + QString::number(count) + QStringLiteral("张图片]"), MessageContentType::Photo};
}

QString composerMessagePreview(const MessageItem &message)
{
    switch (message.type) {
    case MessageItemType::Image:
        return QStringLiteral("📷 图片");
    case MessageItemType::Video:
        return QStringLiteral("🎬 视频");
    case MessageItemType::Voice:
        return QStringLiteral("🎤 语音消息");
    case MessageItemType::File:
        // A missing and an empty file name both fall back to the general word.
        return QStringLiteral("📎 ")
               + (message.fileName && !message.fileName->isEmpty() ? *message.fileName : QStringLiteral("文件"));
    case MessageItemType::Sticker:
    case MessageItemType::Gif:
        return QStringLiteral("😀 表情");
    // These kinds carry a JSON body or coordinates as their content, never a line to read:
    // they show the chat list's label of their kind.
    case MessageItemType::RedPacket:
        return chat_row_display::redPacketLabel();
    case MessageItemType::Transfer:
        return chat_row_display::transferLabel();
    case MessageItemType::Contact:
        return chat_row_display::messageTypeLabel(MessageContentType::Contact);
    case MessageItemType::Location:
        return chat_row_display::messageTypeLabel(MessageContentType::Location);
    // Text and other kinds not listed show their content unchanged, neither trimmed nor shortened.
    default:
        break;
    }
    return message.content;
}

} // namespace lanmere
