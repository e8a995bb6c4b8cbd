/*
 * Computes a bubble's display values from one message and the two bubble colours, keeping no state
 * between calls. The palette comes first because the status icon takes its meta colour from it.
 * The body kind then chooses between the message text and a preview line, and the message type
 * fills at most one of the kind-specific members.
 */
#include "message_bubble_values.h"

#include "features/chat/widgets/message_bubble/bubble_body.h"
#include "features/chat/widgets/message_bubble/sender_color.h"

namespace lanmere {

MessageBubbleValues MessageBubbleValues::of(const MessageItem &message, const QColor &outgoingColor,
                                            const QColor &incomingColor)
{
    MessageBubbleValues values;
    values.palette = BubblePalette::forMessage(outgoingColor, incomingColor, message.isOutgoing);
    values.statusIcon = StatusIcon::of(message.status, values.palette.meta);
    if (BubbleBody::of(message.type) == BubbleBody::Kind::text) {
        values.pureEmoji = BubbleEmoji::detectPureEmoji(message.content);
        // A pure-emoji message leaves textRuns at its default, so the two forms are not both
        // filled.
        if (!values.pureEmoji)
            values.textRuns = BubbleText::build(message.content);
    } else {
        values.previewText = BubbleBody::previewText(message);
        values.textRuns = BubbleText::plain(values.previewText);
    }
    // Runs after either branch above, so a kind's own values come in addition to its preview line;
    // types not listed keep the defaults.
    switch (message.type) {
    case MessageItemType::Call:
        values.call = CallBubble::of(message.content, message.isOutgoing);
        break;
    case MessageItemType::Contact:
        values.contactCard = ContactCardBubble::of(message);
        break;
    case MessageItemType::Location:
        values.location = LocationBubble::of(message);
        break;
    case MessageItemType::Sticker:
        values.sticker = StickerBubble::of(message);
        break;
    case MessageItemType::Image:
        values.image = ImageBubble::of(message);
        break;
    case MessageItemType::RedPacket:
    case MessageItemType::Transfer:
        values.walletCard = WalletCardBubble::of(message);
        break;
    case MessageItemType::File:
        values.file = FileBubble::of(message);
        break;
    case MessageItemType::Voice:
        values.voice = VoiceBubble::of(message);
        break;
    case MessageItemType::Video:
        values.video = VideoBubble::of(message);
        break;
    default:
        break;
    }
    values.reactions = ReactionChip::group(message.reactions);
    // Unqualified, the name would find the member `senderColor` instead of the free function and
    // fail to compile.
    values.senderColor = lanmere::senderColor(message.senderId);
    return values;
}

} // namespace lanmere
