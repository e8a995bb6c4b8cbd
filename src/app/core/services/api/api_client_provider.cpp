#include "api_client_provider.h"

#include "core/services/api/api_client.h"

namespace lanmere {

const Provider<ApiClient> apiClientProvider{"apiClient", [](ProviderContainer &) {
    return std::make_shared<ApiClient>();
}};

} // namespace lanmere
