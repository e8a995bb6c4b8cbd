#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "features/chat/pages/chat_page/chat_page_view_model.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

// One entry of the menu under the preview card.
struct ChatPreviewMenuRow
{
    QString label;
    QString glyph;
    bool destructive = false;
    ChatPageViewModel::SwipeAction action = ChatPageViewModel::SwipeAction::Read;

    // Read or unread by the unread count, pin or unpin, mute or unmute, delete; for the chat
    // as it was when the preview opened.
    static QList<ChatPreviewMenuRow> rowsFor(const ChatItem &chat);
    // Maps of "label", "glyph", "destructive" and "action".
    static QVariantList toVariantList(const QList<ChatPreviewMenuRow> &rows);
};

} // namespace lanmere
