/*
 * Defines the provider family that builds one message list per chat id, wiring in the services and
 * the scheduler of the container that asks.
 */
#include "features/chat/providers/message_list_provider.h"

#include <chrono>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/current_user_uuid.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

const ProviderFamily<MessageListNotifier, QString> messageListProvider(
    "messageList",
    [](ProviderContainer &container, const QString &chatId) {
        // Read once, at creation: the list keeps this id for telling own messages from incoming
        // ones, so another user needs a new list.
        const QString uuid = container.read(currentUserUuidProvider)->value();
        return std::make_shared<MessageListNotifier>(chatId, container.read(chatServiceProvider),
                                                     container.read(webSocketServiceProvider),
                                                     container.read(apiClientProvider), uuid, container.scheduler());
    },
    ProviderLifetime::autoDispose(std::chrono::seconds(30)));

} // namespace lanmere
