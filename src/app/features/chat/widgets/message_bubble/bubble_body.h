#pragma once

#include <QString>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// Which bubble a message kind gets: the text bubble (text, and the kinds shown as their
// text), or, for the kinds whose own bubbles come later, a plain bubble with the message's
// preview line.
class BubbleBody
{
public:
    enum class Kind { text, preview };

    static Kind of(MessageItemType type);
    // "text" or "preview".
    static QString name(MessageItemType type);
    // The one line a preview bubble shows ("[图片]", a file's name, a location's title…).
    static QString previewText(const MessageItem &message);
};

} // namespace lanmere
