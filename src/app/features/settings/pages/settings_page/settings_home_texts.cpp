/*
 * Builds the short texts of the settings home from the state handed in; the view model collects
 * that state and looks up the ids given here.
 */
#include "features/settings/pages/settings_page/settings_home_texts.h"

#include "core/services/api/system_settings_notifier.h"
#include "core/utils/app_version_provider.h"

namespace lanmere::settings_home {

QString deviceCountText(const DeviceCount &count, AppLanguage language)
{
    const bool english = language == AppLanguage::en;
    // Failure is tested before the missing count, since a failed count is absent too and would
    // otherwise read "...".
    if (count.failed)
        return english ? QStringLiteral("1 device") : QStringLiteral("1 台设备");
    if (!count.count)
        return QStringLiteral("...");
    return QString::number(*count.count) + (english ? QStringLiteral(" devices") : QStringLiteral(" 台设备"));
}

QString versionFooter(const SystemSettingsState &settings, const std::optional<PackageInfo> &package)
{
    // While the settings are absent a default object stands in, so the name then comes from the
    // defaults.
    const QString name = settings.settings.value_or(SystemSettings()).displayName();
    if (!package)
        return name;
    return name + QStringLiteral(" v") + shownVersion(*package, settings.settings);
}

QString aboutVersionLine(const PackageInfo &package, const SystemSettings &settings)
{
    return QStringLiteral("v") + shownVersion(package, settings) + QStringLiteral(" (Build ") + package.buildNumber
           + QStringLiteral(") - 补丁测试 P3 2026-05-11");
}

const char *themeModeId(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return "light_mode";
    case ThemeMode::dark:
        return "dark_mode";
    case ThemeMode::system:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // three modes.
        break;
    }
    return "system_mode";
}

QString systemModeSubtitle(AppLanguage language)
{
    return language == AppLanguage::en ? QStringLiteral("Auto switch dark/light") : QStringLiteral("自动切换深色/浅色");
}

} // namespace lanmere::settings_home
