#pragma once

#include "core/services/e2ee/e2ee_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The end-to-end encryption service over the shared REST client; rebuilt with it.
extern const Provider<E2EEService> e2eeServiceProvider;

} // namespace lanmere
