#include "message_bubble_values.h"

#include "features/chat/widgets/message_bubble/bubble_body.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"
#include "features/chat/widgets/message_bubble/bubble_palette.h"
#include "features/chat/widgets/message_bubble/bubble_text.h"
#include "features/chat/widgets/message_bubble/reaction_chips.h"
#include "features/chat/widgets/message_bubble/sender_color.h"
#include "features/chat/widgets/message_bubble/status_icon.h"

namespace lanmere {

QVariantMap MessageBubbleValues::of(const MessageItem &message, const QColor &outgoingColor, const QColor &incomingColor)
{
    const BubblePalette palette = BubblePalette::forMessage(outgoingColor, incomingColor, message.isOutgoing);
    const bool textBody = BubbleBody::of(message.type) == BubbleBody::Kind::text;
    std::optional<BubbleEmoji::Info> pureEmoji;
    if (textBody)
        pureEmoji = BubbleEmoji::detectPureEmoji(message.content);
    QVariantMap values{
        {QStringLiteral("body"), BubbleBody::name(message.type)},
        {QStringLiteral("previewText"), textBody ? QString() : BubbleBody::previewText(message)},
        {QStringLiteral("palette"), palette.toVariantMap()},
        {QStringLiteral("statusIcon"), StatusIcon::of(message.status, palette.meta).toVariantMap()},
        {QStringLiteral("pureEmoji"), pureEmoji ? QVariant(pureEmoji->toVariantMap()) : QVariant::fromValue(nullptr)},
        {QStringLiteral("textRuns"),
         textBody && !pureEmoji ? BubbleText::build(message.content).toVariantMap() : BubbleText::build({}).toVariantMap()},
        {QStringLiteral("reactions"), ReactionChip::toVariantList(ReactionChip::group(message.reactions))},
        {QStringLiteral("senderColor"), senderColor(message.senderId)},
    };
    return values;
}

} // namespace lanmere
