#pragma once

#include <QObject>
#include <QPointer>

#include "core/state/provider.h"

namespace lanmere {

class ChatListNotifier;

// Which conversation page marked a chat open last (ChatListNotifier::activeChatId), so a page
// that goes away clears only its own mark: two pages of one chat may live at once (a pushed
// copy, a content pane built again).
class ActiveChatMark
{
public:
    void mark(const ChatListNotifier *chatList, const QObject *page);
    bool isMarkedBy(const ChatListNotifier *chatList, const QObject *page) const;

private:
    QPointer<const ChatListNotifier> m_chatList;
    QPointer<const QObject> m_page;
};

extern const Provider<ActiveChatMark> activeChatMarkProvider;

} // namespace lanmere
