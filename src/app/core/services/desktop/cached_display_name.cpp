/*
 * Picks the name to display from cached server settings, with a fixed fallback when none can be
 * loaded.
 */
#include "core/services/desktop/cached_display_name.h"

#include "core/services/api/system_settings_service.h"

namespace lanmere {

QString cachedDisplayName(const Preferences &preferences)
{
    const std::optional<SystemSettings> settings = loadCachedSystemSettings(preferences);
    return settings ? settings->displayName() : QStringLiteral("Lanmere");
}

} // namespace lanmere
