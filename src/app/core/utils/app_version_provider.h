#pragma once

#include <optional>

#include "core/services/api/system_settings.h"
#include "core/state/fetched_value.h"
#include "core/state/provider.h"
#include "core/utils/package_info.h"

namespace lanmere {

// The client's own package information as an asynchronous value, the one source of the
// version that the settings footer, the about sheet and the shell's about panel show. Failed
// when the build carries no version. Kept for the container's life.
extern const Provider<FetchedValue<PackageInfo>> appVersionProvider;

// The version the client shows: the one the server names ("system_version", trimmed) when the
// settings are there and it is not blank, else the package's.
QString shownVersion(const PackageInfo &package, const std::optional<SystemSettings> &settings);

} // namespace lanmere
