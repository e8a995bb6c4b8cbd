#pragma once

#include <memory>
#include <optional>

#include "core/router/app_location.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"

namespace lanmere::testing {

// Gives the container a router that follows only the route table (no sign-in redirect), so a
// screen test can show any page and sees only the navigations the screen makes itself.
inline void useTableOnlyRouter(ProviderContainer &container, QString ownUuid = {})
{
    container.overrideWith(appRouterProvider, [ownUuid](ProviderContainer &) {
        return std::make_shared<AppRouter>(AppRouter::Sources{
            [](const AppLocation &) { return std::optional<QString>(); }, [ownUuid] { return ownUuid; }});
    });
}

} // namespace lanmere::testing
