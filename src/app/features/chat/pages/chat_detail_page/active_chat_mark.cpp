/*
 * Holds one guarded pointer to the page that marked last, so a later mark replaces the earlier one
 * and a destroyed page leaves no mark behind.
 */
#include "features/chat/pages/chat_detail_page/active_chat_mark.h"

#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

void ActiveChatMark::mark(const QObject *page)
{
    m_page = page;
}

bool ActiveChatMark::isMarkedBy(const QObject *page) const
{
    // Null would otherwise equal a cleared mark.
    return page && m_page == page;
}

const Provider<ActiveChatMark> activeChatMarkProvider("activeChatMark", [](ProviderContainer &container) {
    container.read(chatListProvider); // a new list starts unmarked
    return std::make_shared<ActiveChatMark>();
});

} // namespace lanmere
