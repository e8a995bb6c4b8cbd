/*
 * Builds the menu under a chat preview as plain rows and converts them to variant maps for QML.
 * The chat's unread, pinned and muted state picks the label and glyph, while the action of each
 * position stays fixed.
 */
#include "features/chat/pages/chat_page/chat_preview/chat_preview_menu.h"

#include <QVariantMap>

namespace lanmere {

// The order is a contract: ChatPreviewViewModel::tapMenuRow() calls this again with the same chat
// and takes the tapped index from the result. Index 1 is thus pin or unpin in either state.
QList<ChatPreviewMenuRow> ChatPreviewMenuRow::rowsFor(const ChatItem &chat)
{
    using Action = ChatPageViewModel::SwipeAction;
    // Changes only the wording. With 0 unread the row offers to mark as unread, with 1 or more as
    // read, and both carry Action::Read because the handler toggles.
    const bool unread = chat.unreadCount >= 1;
    return {
        {unread ? QStringLiteral("标记为已读") : QStringLiteral("标记为未读"),
         unread ? QStringLiteral("mark_chat_read") : QStringLiteral("mark_chat_unread"), false, Action::Read},
        {chat.isPinned ? QStringLiteral("取消置顶") : QStringLiteral("置顶"),
         chat.isPinned ? QStringLiteral("push_pin") : QStringLiteral("push_pin_filled"), false, Action::Pin},
        {chat.isMuted ? QStringLiteral("取消静音") : QStringLiteral("静音"),
         chat.isMuted ? QStringLiteral("notifications_active") : QStringLiteral("notifications_off"), false,
         Action::Mute},
        {QStringLiteral("删除"), QStringLiteral("delete"), true, Action::Delete},
    };
}

QVariantList ChatPreviewMenuRow::toVariantList(const QList<ChatPreviewMenuRow> &rows)
{
    QVariantList list;
    for (const ChatPreviewMenuRow &row : rows)
        list.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("glyph"), row.glyph},
                                {QStringLiteral("destructive"), row.destructive},
                                {QStringLiteral("action"), int(row.action)}});
    // The action travels as its enum number, so the delete row carries 3.
    return list;
}

} // namespace lanmere
