/*
 * Sorts message kinds into two bubble bodies and words the preview line. The name is derived from
 * the same sorting, so the two cannot disagree.
 */
#include "bubble_body.h"

#include "features/chat/services/favorite_message_entry.h"

namespace lanmere {

BubbleBody::Kind BubbleBody::of(MessageItemType type)
{
    // Each kind is listed and there is no default, so a compiler can warn when a new one is added;
    // until it is listed, it falls through to the preview bubble.
    switch (type) {
    case MessageItemType::Text:
    case MessageItemType::Audio:
    case MessageItemType::Gif:
    case MessageItemType::Poll:
    case MessageItemType::System:
        return Kind::text;
    case MessageItemType::Image:
    case MessageItemType::Video:
    case MessageItemType::Voice:
    case MessageItemType::File:
    case MessageItemType::Sticker:
    case MessageItemType::Location:
    case MessageItemType::Contact:
    case MessageItemType::Call:
    case MessageItemType::RedPacket:
    case MessageItemType::Transfer:
        break;
    }
    return Kind::preview;
}

QString BubbleBody::name(MessageItemType type)
{
    return of(type) == Kind::text ? QStringLiteral("text") : QStringLiteral("preview");
}

QString BubbleBody::previewText(const MessageItem &message)
{
    // The favourites list already words every kind as one line.
    return FavoriteMessageEntry::fromMessage(message, QString()).previewText();
}

} // namespace lanmere
