#pragma once

#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/window_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The window service (for the sidebar width) and the hotkey service as the home shell reaches
// them; a test stands its own in through an override.
extern const Provider<WindowService> shellWindowServiceProvider;
extern const Provider<HotkeyService> shellHotkeyServiceProvider;

} // namespace lanmere
