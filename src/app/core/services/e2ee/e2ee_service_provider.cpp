/*
 * Hands the service the REST client read from the container and a device id source that asks
 * DeviceService anew at each call, wrapped as the coroutine that DeviceIdSource requires.
 */
#include "e2ee_service_provider.h"

#include "core/services/api/api_client_provider.h"
#include "core/services/device_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<E2EEService> e2eeServiceProvider{"e2eeService", [](ProviderContainer &container) {
    return std::make_shared<E2EEService>(container.read(apiClientProvider),
                                         []() -> QCoro::Task<std::optional<QString>> {
                                             co_return DeviceService::getDeviceId();
                                         });
}};

} // namespace lanmere
