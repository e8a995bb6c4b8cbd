#include "features/home/pages/home_desktop_services.h"

#include <memory>

#include "core/platform/platform.h"
#include "core/state/provider_container.h"

namespace lanmere {

// The shell only reads and saves the sidebar width: a window-less service over the platform's
// preferences stores it under the same key as the process's instance, without binding to
// preferences that a later platform replaces.
const Provider<WindowService> shellWindowServiceProvider("shellWindowService", [](ProviderContainer &container) {
    return std::make_shared<WindowService>(Platform::preferences(), container.scheduler());
});

const Provider<HotkeyService> shellHotkeyServiceProvider("shellHotkeyService", [](ProviderContainer &) {
    return std::shared_ptr<HotkeyService>(std::shared_ptr<void>(), &HotkeyService::instance());
});

} // namespace lanmere
