#pragma once

#include "core/state/fetched_value.h"
#include "core/state/provider.h"
#include "core/utils/package_info.h"

namespace lanmere {

// The client's own package information as an asynchronous value, the one source of the
// version that the settings footer, the about sheet and the shell's about panel show. Failed
// when the build carries no version. Kept for the container's life.
extern const Provider<FetchedValue<PackageInfo>> appVersionProvider;

} // namespace lanmere
