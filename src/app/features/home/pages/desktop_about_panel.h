#pragma once

#include <QPointer>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/system_settings.h"
#include "core/state/notifier.h"
#include "core/state/fetched_value.h"
#include "core/state/provider.h"
#include "core/utils/package_info.h"

namespace lanmere {

class SystemSettingsNotifier;

// What the about page shows: the client's package and the server's settings.
struct DesktopAboutInfo
{
    PackageInfo packageInfo;
    SystemSettings settings;

    friend bool operator==(const DesktopAboutInfo &, const DesktopAboutInfo &) = default;
};

// Loading while neither a value nor an error is held.
struct DesktopAboutInfoState
{
    std::optional<DesktopAboutInfo> value;
    bool hasError = false;

    bool isLoading() const { return !value && !hasError; }

    friend bool operator==(const DesktopAboutInfoState &, const DesktopAboutInfoState &) = default;
};

// The about page's information as an asynchronous value: the package information first, then
// the server settings (at once from their cache when there is one). Follows later changes of
// the settings; a missing package version is an error, and so is a first settings fetch that
// failed with nothing cached (what is shown then would be the built-in defaults, not the
// server's name and version).
class DesktopDynamicAboutInfo final : public Notifier<DesktopAboutInfoState>
{
public:
    // Stays loading until load() (tests script the state instead).
    DesktopDynamicAboutInfo() = default;

    void load(std::shared_ptr<FetchedValue<PackageInfo>> package, std::shared_ptr<SystemSettingsNotifier> settings);
    void dispose() override;

private:
    static QCoro::Task<> compute(QPointer<DesktopDynamicAboutInfo> self, std::shared_ptr<FetchedValue<PackageInfo>> package,
                                 std::shared_ptr<SystemSettingsNotifier> settings);
    void onSettingsChanged();
    // The pair once the settings are there, or the error when their first fetch failed.
    void show(const PackageInfo &package, const SystemSettings &settings);

    std::shared_ptr<SystemSettingsNotifier> m_settings;
    std::optional<PackageInfo> m_package;
};

// Kept for the container's life; built again (and so computed again) whenever
// systemSettingsProvider is.
extern const Provider<DesktopDynamicAboutInfo> desktopDynamicAboutInfoProvider;
// The settings' about sheet reads the same computation under this name.
extern const Provider<DesktopDynamicAboutInfo> &aboutInfoProvider;

} // namespace lanmere
