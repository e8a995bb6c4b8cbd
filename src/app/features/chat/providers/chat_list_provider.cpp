/*
 * Builds the chat list from the chat service, the socket service, the container and its scheduler,
 * and creates the separate multi-select flag, which starts out false.
 */
#include "features/chat/providers/chat_list_provider.h"

#include "core/services/api/chat_service_provider.h"
#include "core/services/api/current_user_uuid.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<ChatListNotifier> chatListProvider("chatList", [](ProviderContainer &container) {
    // The value is not used: reading it is what ties the list to the user.
    container.read(currentUserUuidProvider); // a new user gets a new list
    return std::make_shared<ChatListNotifier>(container.read(chatServiceProvider),
                                              container.read(webSocketServiceProvider), container,
                                              container.scheduler());
});

const Provider<Notifier<bool>> chatEditModeProvider("chatEditMode", [](ProviderContainer &) {
    return std::make_shared<Notifier<bool>>(false);
});

} // namespace lanmere
