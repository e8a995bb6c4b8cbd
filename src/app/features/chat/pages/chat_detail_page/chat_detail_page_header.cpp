// The conversation's top bar: its header values, its actions, the calls it starts and the
// toasts under it.

#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"

#include "core/state/provider_container.h"

namespace lanmere {

void ChatDetailPageState::attachHeader()
{
    ProviderContainer &container = *this->container();
    const ChatPageInputs inputs{m_chatId, m_chatType, m_name, m_avatar, embedded(), [this] { return m_mounted; }};
    m_header = new ChatHeader(container, inputs, m_typing, this);
    m_headerActions = new ChatHeaderActions(container, inputs, *m_header, this);
    m_calls = new ChatCallStart(container, inputs, *m_header, this);
    m_topToasts = new ChatTopToasts(container.scheduler(), inputs.mounted, this);
    m_hooks.startCall = [this](CallType type) { m_calls->_startCall(type); };
}

} // namespace lanmere
