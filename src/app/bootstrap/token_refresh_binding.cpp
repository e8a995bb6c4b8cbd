#include "token_refresh_binding.h"

#include "core/services/api/api_client_provider.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

void bindApiTokenRefreshToWebSocket(ProviderContainer &container)
{
    container.read(apiClientProvider)->setOnTokenRefreshed([&container](QString token) {
        container.read(webSocketServiceProvider)->applyRefreshedHttpToken(token);
    });
}

} // namespace lanmere
