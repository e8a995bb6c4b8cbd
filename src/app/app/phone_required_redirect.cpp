#include "app/phone_required_redirect.h"

#include "shared/widgets/root_navigator.h"
#include "core/router/app_location.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

const QString kBindPhone = QStringLiteral("/bind-phone");

// The settings are fetched again into the notifier the router follows. Rebuilding the
// notifier instead would rebuild the router that depends on it, and the root view would lose
// its stack.
QCoro::Task<> refetchSettings(std::shared_ptr<SystemSettingsService> service,
                              std::shared_ptr<SystemSettingsNotifier> settings)
{
    QCoro::Task<SystemSettingsService::Reading> reading = service->readSettings(true, GetThrottle::WaitOut);
    SystemSettingsService::Reading fresh = co_await std::move(reading);
    if (!settings->isDisposed())
        settings->setState({std::move(fresh.settings), false, std::move(fresh.failure)});
}

void onPhoneBindRequired(ProviderContainer &container)
{
    const std::shared_ptr<SystemSettingsService> service = container.read(systemSettingsServiceProvider);
    service->clearCache();
    refetchSettings(service, container.read(systemSettingsProvider));
    if (!hasRootNavigator(container))
        return;
    const std::shared_ptr<AppRouter> router = container.read(appRouterProvider);
    if (AppLocation(router->location()).path() != kBindPhone)
        router->go(kBindPhone);
}

} // namespace

void bindPhoneRequiredRedirect(ProviderContainer &container)
{
    container.read(apiClientProvider)->setOnPhoneBindRequired([&container] { onPhoneBindRequired(container); });
}

} // namespace lanmere
