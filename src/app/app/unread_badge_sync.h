#pragma once

#include <QObject>

#include "core/ui/state_feed.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

class ProviderContainer;

// The tray's unread count: the unread messages of every listed chat, sent to the tray at once
// and then whenever the chat list's sum changes (the list of another sign-in included).
class UnreadBadgeSync final : public QObject
{
    Q_OBJECT
public:
    // The container must outlive this object.
    explicit UnreadBadgeSync(ProviderContainer &container);
    ~UnreadBadgeSync() override;

    // The unread messages (not chats) of the pinned and the regular chats.
    static int computeUnreadChatCount(const ChatListState &state);
    // Shows the count in the tray.
    static void syncUnreadBadgeCount(ProviderContainer &container, int count);

private:
    void onChatListChanged();

    ProviderContainer &m_container;
    StateFeed<ChatListNotifier> m_chatList;
    int m_lastCount = -1;
};

} // namespace lanmere
