/*
 * Builds the chat service from what it reads off the container: the REST client, the encryption
 * service and the settings service. The socket service is read as well, but its result is dropped
 * since the chat service takes no socket.
 */
#include "chat_service_provider.h"

#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/e2ee/e2ee_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<ChatService> chatServiceProvider{"chatService", [](ProviderContainer &container) {
    container.read(webSocketServiceProvider); // only so that a new socket service brings a new chat service
    return std::make_shared<ChatService>(container.read(apiClientProvider), container.read(e2eeServiceProvider),
                                         container.read(systemSettingsServiceProvider));
}};

} // namespace lanmere
