#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// What a timeline row draws. Each kind has a delegate of its own; a kind without one would fall
// back to the one-line stand-in.
namespace TimelineKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind {
    Text,
    Emoji,
    Image,
    Video,
    File,
    Voice,
    Call,
    ContactCard,
    Location,
    Sticker,
    WalletCard,
    SystemLine,
    Recalled,
    DayDivider,
    UnreadDivider,
};
Q_ENUM_NS(Kind)

// The kind of a message's row: a recall or system line when the row shows `lineText`, else
// by the message's type (the types shown as their text are text, or emoji when `pureEmoji`).
Kind of(const MessageItem &message, bool isLine, bool pureEmoji);

} // namespace TimelineKind

} // namespace lanmere
