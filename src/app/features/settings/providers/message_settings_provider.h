#pragma once

#include "core/state/provider.h"

namespace lanmere {

class MessageSettingsNotifier;

// The message settings, kept for the container's life: reopening the page needs no new load.
extern const Provider<MessageSettingsNotifier> messageSettingsProvider;

} // namespace lanmere
