#pragma once

#include <QString>

#include <optional>

#include "core/i18n/app_language.h"
#include "core/services/api/system_settings.h"
#include "core/theme/theme_mode.h"
#include "core/utils/package_info.h"

namespace lanmere {

struct SystemSettingsState;

// The rules behind the settings home's value texts, its footer and the about sheet's version.
namespace settings_home {

// Where the device count stands.
struct DeviceCount
{
    std::optional<int> count; // absent while computing, and when failed
    bool failed = false;
};

// "3 devices" / "3 台设备"; "..." while computing; a failed count reads as one device, in the
// singular in English.
QString deviceCountText(const DeviceCount &count, AppLanguage language);

// The display name, then " v" and the version once the package is known; the name alone while
// it is read or when it cannot be.
QString versionFooter(const SystemSettingsState &settings, const std::optional<PackageInfo> &package);

// "v5.1 (Build 15) - 补丁测试 P3 2026-05-11".
QString aboutVersionLine(const PackageInfo &package, const SystemSettings &settings);

// The localisation id of a theme mode's name: "system_mode", "light_mode", "dark_mode".
const char *themeModeId(ThemeMode mode);

// The system option's subtitle: in English when the language is English.
QString systemModeSubtitle(AppLanguage language);

} // namespace settings_home

} // namespace lanmere
