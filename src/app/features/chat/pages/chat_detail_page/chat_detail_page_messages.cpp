// The message menu, the actions it runs, the forward sheet and the selection mode.

#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"

#include "core/state/provider_container.h"

namespace lanmere {

// Needs the composer, the pinned strip, the timeline and the toasts, so it follows
// attachComposer() and attachHeader().
void ChatDetailPageState::attachMessageActions()
{
    ProviderContainer &container = *this->container();
    const std::function<bool()> mounted = [this] { return m_mounted; };
    // The name goes in as a function, so each call returns what setName() stored last.
    m_messageActions = new ChatMessageActions(
        container, {m_chatId, m_chatType, mounted, [this] { return m_name; }, m_composer, m_pinned}, this);
    m_messageMenu = new ChatMessageMenu(container, m_chatId, m_chatType, m_messageActions, this);
    m_forward = new ChatForward(container, m_chatId, mounted, m_topToasts, this);
    m_selection = new ChatSelection(container, m_chatId, mounted, m_timeline, m_forward, this);
    // The actions are built before the forward sheet and the selection, so these signals link them
    // afterwards.
    connect(m_messageActions, &ChatMessageActions::forwardRequested, m_forward, &ChatForward::_showForwardDialog);
    connect(m_messageActions, &ChatMessageActions::selectRequested, m_selection, &ChatSelection::_enterSelectionMode);
}

} // namespace lanmere
