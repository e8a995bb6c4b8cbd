/*
 * The factory reads the API client through the container, and that read is what links the two
 * lifetimes.
 */
#include "core/services/upload_service_provider.h"

#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<UploadService> uploadServiceProvider{"uploadService", [](ProviderContainer &container) {
    return std::make_shared<UploadService>(container.read(apiClientProvider));
}};

} // namespace lanmere
