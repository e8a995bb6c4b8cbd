#pragma once

#include "core/state/provider.h"

namespace lanmere {

class OfficialIdsNotifier;
class SystemSettingsNotifier;
class SystemSettingsService;

// The settings service over the shared REST client; rebuilt (losing its memory copy) when
// apiClientProvider is.
extern const Provider<SystemSettingsService> systemSettingsServiceProvider;
// The settings for screens, kept for the container's life.
extern const Provider<SystemSettingsNotifier> systemSettingsProvider;
// "official_users".
extern const Provider<OfficialIdsNotifier> officialUsersProvider;
// "official_groups" followed by "official_channels".
extern const Provider<OfficialIdsNotifier> officialChatsProvider;

} // namespace lanmere
