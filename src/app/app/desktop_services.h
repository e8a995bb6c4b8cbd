#pragma once

#include "core/state/provider.h"

namespace lanmere {

class DesktopNotificationService;
class TrayService;
class WindowService;

// The desktop services the root fills with callbacks and feeds: the process's instances,
// which a test replaces with services over recording facilities.
struct DesktopServices
{
    DesktopNotificationService *toasts = nullptr;
    TrayService *tray = nullptr;
    WindowService *window = nullptr;
};

extern const Provider<DesktopServices> desktopServicesProvider;

} // namespace lanmere
