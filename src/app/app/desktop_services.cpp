/*
 * Provides one DesktopServices that points at the process-wide notification, tray and window
 * instances; the struct holds plain pointers and owns none of them.
 */
#include "app/desktop_services.h"

#include "core/services/desktop/tray_service.h"
#include "core/services/desktop/window_service.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"

namespace lanmere {

const Provider<DesktopServices> desktopServicesProvider{"desktopServices", [](ProviderContainer &) {
    return std::make_shared<DesktopServices>(
        DesktopServices{&DesktopNotificationService::instance(), &TrayService::instance(), &WindowService::instance()});
}};

} // namespace lanmere
