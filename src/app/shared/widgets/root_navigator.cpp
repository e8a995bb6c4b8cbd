/*
 * Takes a host for the application-wide dialogs as the sign of a mounted root view.
 */
#include "shared/widgets/root_navigator.h"

#include "core/state/provider_container.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

bool hasRootNavigator(ProviderContainer &container)
{
    return container.read(appDialogsProvider)->hasHost();
}

} // namespace lanmere
