#include "features/chat/pages/chat_detail_page/active_chat_mark.h"

#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

void ActiveChatMark::mark(const ChatListNotifier *chatList, const QObject *page)
{
    m_chatList = chatList;
    m_page = page;
}

bool ActiveChatMark::isMarkedBy(const ChatListNotifier *chatList, const QObject *page) const
{
    return chatList && page && m_chatList == chatList && m_page == page && chatList->activeChatId.has_value();
}

const Provider<ActiveChatMark> activeChatMarkProvider(
    "activeChatMark", [](ProviderContainer &) { return std::make_shared<ActiveChatMark>(); });

} // namespace lanmere
