#pragma once

#include <QColor>
#include <QVariantMap>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// What a MessageBubble shows that follows from the message and the user's bubble colours,
// keyed by the bubble's property names: "body", "previewText", "palette", "statusIcon",
// "pureEmoji" (null unless the text is one to three emoji), "textRuns", "reactions" and
// "senderColor". The message list computes it when a row or the colours change.
class MessageBubbleValues
{
public:
    static QVariantMap of(const MessageItem &message, const QColor &outgoingColor, const QColor &incomingColor);
};

} // namespace lanmere
