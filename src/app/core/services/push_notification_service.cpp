/*
 * Supplies the base push service, whose steps finish without suspending, and the provider that
 * creates it.
 */
#include "push_notification_service.h"

#include <memory>

namespace lanmere {

QCoro::Task<> PushNotificationService::registerDevice()
{
    // Makes this a coroutine, so callers can await it just like an override that suspends.
    co_return;
}

QCoro::Task<> PushNotificationService::clearToken()
{
    m_token.reset();
    m_registered = false;
    co_return;
}

const Provider<PushNotificationService> pushNotificationServiceProvider{"pushNotificationService",
                                                                        [](ProviderContainer &) {
    return std::make_shared<PushNotificationService>();
}};

} // namespace lanmere
