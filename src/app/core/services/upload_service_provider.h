#pragma once

#include "core/services/upload_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The upload service over the shared REST client: rebuilt with it, disposed with it.
extern const Provider<UploadService> uploadServiceProvider;

} // namespace lanmere
