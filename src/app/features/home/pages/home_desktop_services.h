#pragma once

#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/window_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The process's window and hotkey services as the home shell reaches them: the process
// instances (not owned), or a test's own through an override.
extern const Provider<WindowService> shellWindowServiceProvider;
extern const Provider<HotkeyService> shellHotkeyServiceProvider;

} // namespace lanmere
