/*
 * Chooses which kind of row a message gets, first by whether it shows a line, then by its type.
 */
#include "features/chat/providers/timeline_kind.h"

namespace lanmere::TimelineKind {

Kind of(const MessageItem &message, bool isLine, bool pureEmoji)
{
    // Comes before the type, so a recalled image is a Recalled row and not an Image.
    if (isLine)
        return message.isDeleted ? Recalled : SystemLine;
    switch (message.type) {
    case MessageItemType::Image:
        return Image;
    case MessageItemType::Video:
        return Video;
    case MessageItemType::Voice:
        return Voice;
    case MessageItemType::File:
        return File;
    case MessageItemType::Sticker:
        return Sticker;
    case MessageItemType::Location:
        return Location;
    case MessageItemType::Contact:
        return ContactCard;
    case MessageItemType::Call:
        return Call;
    case MessageItemType::RedPacket:
    case MessageItemType::Transfer:
        return WalletCard;
    // Listed instead of a default, so that a compiler with enum warnings on can point out a type
    // added later.
    case MessageItemType::Text:
    case MessageItemType::Audio:
    case MessageItemType::Gif:
    case MessageItemType::Poll:
    case MessageItemType::System:
        break;
    }
    return pureEmoji ? Emoji : Text;
}

} // namespace lanmere::TimelineKind
