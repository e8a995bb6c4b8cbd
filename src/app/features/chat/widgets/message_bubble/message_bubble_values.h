#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "features/chat/providers/message_item.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"
#include "features/chat/widgets/message_bubble/bubble_palette.h"
#include "features/chat/widgets/message_bubble/bubble_text.h"
#include "features/chat/widgets/message_bubble/call_bubble.h"
#include "features/chat/widgets/message_bubble/contact_card_bubble.h"
#include "features/chat/widgets/message_bubble/file_bubble.h"
#include "features/chat/widgets/message_bubble/image_bubble.h"
#include "features/chat/widgets/message_bubble/location_bubble.h"
#include "features/chat/widgets/message_bubble/sticker_bubble.h"
#include "features/chat/widgets/message_bubble/video_bubble.h"
#include "features/chat/widgets/message_bubble/voice_bubble.h"
#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"
#include "features/chat/widgets/message_bubble/reaction_chips.h"
#include "features/chat/widgets/message_bubble/status_icon.h"

namespace lanmere {

// What a bubble shows that follows from the message and the user's bubble colours alone. The
// message list computes it when a row or the colours change.
struct MessageBubbleValues
{
    // The one line a kind without a bubble of its own shows; empty for text.
    QString previewText;
    BubblePalette palette;
    StatusIcon statusIcon;
    // Set when the text is one to three emoji, drawn large without a bubble.
    std::optional<BubbleEmoji::Info> pureEmoji;
    // The text as the bubble lays it out: the message text, or the preview line.
    BubbleText textRuns;
    QList<ReactionChip> reactions;
    QColor senderColor;
    // The kind's own values: set for a message of that kind only.
    CallBubble call;
    ContactCardBubble contactCard;
    LocationBubble location;
    StickerBubble sticker;
    ImageBubble image;
    WalletCardBubble walletCard;
    FileBubble file;
    VoiceBubble voice;
    VideoBubble video;

    static MessageBubbleValues of(const MessageItem &message, const QColor &outgoingColor, const QColor &incomingColor);

    friend bool operator==(const MessageBubbleValues &, const MessageBubbleValues &) = default;
};

} // namespace lanmere
