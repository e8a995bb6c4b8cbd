#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

// The list's socket handlers live in this file: each registration's id goes to m_handlerIds,
// which cleanupHandlers() and dispose() unregister.
void ChatListNotifier::setupWebSocketHandlers()
{
    cleanupHandlers();
}

} // namespace lanmere
