#pragma once

#include <QString>

#include <boost/json.hpp>

#include "core/platform/preferences.h"
#include "core/services/api/system_settings.h"
#include "core/services/api/system_settings_service.h"

namespace lanmere::testing {

// Stores server settings with this system name in the preferences' settings cache, as a
// previous run would have left them.
inline void storeCachedSystemName(Preferences &preferences, const QString &systemName)
{
    SystemSettings settings;
    settings.systemName = systemName;
    preferences.setString(SystemSettingsService::kCacheKey,
                          QString::fromStdString(boost::json::serialize(settings.toJson())));
}

} // namespace lanmere::testing
