/*
 * Creates the client and passes it to installSessionApiClient before the provider hands it to a
 * reader.
 */
#include "api_client_provider.h"

#include "core/services/api/api_client.h"
#include "core/services/api/authed_api_client.h"

namespace lanmere {

const Provider<ApiClient> apiClientProvider{"apiClient", [](ProviderContainer &) {
    auto client = std::make_shared<ApiClient>();
    installSessionApiClient(client);
    return client;
}};

} // namespace lanmere
