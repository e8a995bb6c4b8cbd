#include "features/chat/pages/chat_detail_page/chat_list_preview.h"

namespace lanmere {

ChatListPreview ChatListPreview::images(int count)
{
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
        return QStringLiteral("📎 ")
               + (message.fileName && !message.fileName->isEmpty() ? *message.fileName : QStringLiteral("文件"));
    case MessageItemType::Sticker:
    case MessageItemType::Gif:
        return QStringLiteral("😀 表情");
    default:
        break;
    }
    return message.content;
}

} // namespace lanmere
