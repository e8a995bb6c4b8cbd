#include "app/unread_badge_sync.h"

#include <algorithm>
#include <limits>

#include "app/desktop_services.h"
#include "core/services/desktop/tray_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

UnreadBadgeSync::UnreadBadgeSync(ProviderContainer &container) : m_container(container)
{
    m_chatList.follow(container, chatListProvider, this, [this] { onChatListChanged(); });
    onChatListChanged();
}

UnreadBadgeSync::~UnreadBadgeSync() = default;

int UnreadBadgeSync::computeUnreadChatCount(const ChatListState &state)
{
    std::int64_t total = 0;
    for (const QList<ChatItem> *section : {&state.pinnedChats, &state.regularChats}) {
        for (const ChatItem &chat : *section) {
            if (chat.unreadCount > 0)
                total += chat.unreadCount;
        }
    }
    return int(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void UnreadBadgeSync::syncUnreadBadgeCount(ProviderContainer &container, int count)
{
    if (TrayService *tray = container.read(desktopServicesProvider)->tray)
        tray->updateUnreadCount(count);
}

void UnreadBadgeSync::onChatListChanged()
{
    const int count = computeUnreadChatCount(m_chatList->state());
    if (count == m_lastCount)
        return;
    m_lastCount = count;
    syncUnreadBadgeCount(m_container, count);
}

} // namespace lanmere
