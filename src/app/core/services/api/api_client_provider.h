#pragma once

#include "core/services/api/api_client.h"
#include "core/state/provider.h"

namespace lanmere {

// The one shared REST client of the session: built on first read, disposed with the
// provider. Services over it read this provider, so rebuilding it rebuilds them.
extern const Provider<ApiClient> apiClientProvider;

} // namespace lanmere
