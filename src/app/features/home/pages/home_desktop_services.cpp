#include "features/home/pages/home_desktop_services.h"

#include <memory>

namespace lanmere {

const Provider<WindowService> shellWindowServiceProvider("shellWindowService", [](ProviderContainer &) {
    return std::shared_ptr<WindowService>(std::shared_ptr<void>(), &WindowService::instance());
});

const Provider<HotkeyService> shellHotkeyServiceProvider("shellHotkeyService", [](ProviderContainer &) {
    return std::shared_ptr<HotkeyService>(std::shared_ptr<void>(), &HotkeyService::instance());
});

} // namespace lanmere
