/*
 * Computes the about information from the package and the server settings, in two awaited steps.
 * load() connects to the settings and then starts compute(), which stores the package before it
 * awaits the settings. Both compute() and onSettingsChanged() can end in show(), which decides
 * between value and error.
 */
#include "features/home/pages/desktop_about_panel.h"

#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/utils/app_version_provider.h"

namespace lanmere {

void DesktopDynamicAboutInfo::load(std::shared_ptr<FetchedValue<PackageInfo>> package,
                                   std::shared_ptr<SystemSettingsNotifier> settings)
{
    m_settings = std::move(settings);
    // Connected before compute() starts, so a change during its awaits is seen;
    // onSettingsChanged() ignores it as long as no package is stored.
    connect(m_settings.get(), &NotifierBase::stateChanged, this, &DesktopDynamicAboutInfo::onSettingsChanged);
    compute(this, std::move(package), m_settings);
}

// Static, with a QPointer to the object, because the notifier may go away during either await:
// self is tested again after each one. The shared pointers are taken by value, so the coroutine
// itself keeps both sources alive.
QCoro::Task<> DesktopDynamicAboutInfo::compute(QPointer<DesktopDynamicAboutInfo> self,
                                               std::shared_ptr<FetchedValue<PackageInfo>> package,
                                               std::shared_ptr<SystemSettingsNotifier> settings)
{
    QCoro::Task<Fetched<PackageInfo>> reading = package->result();
    const Fetched<PackageInfo> read = co_await std::move(reading);
    if (!self || self->isDisposed())
        co_return;
    if (!read.value) {
        self->setState({std::nullopt, true});
        co_return;
    }
    self->m_package = read.value;
    QCoro::Task<SystemSettings> loading = settings->settings();
    const SystemSettings loaded = co_await std::move(loading);
    if (!self || self->isDisposed())
        co_return;
    self->show(*read.value, loaded);
}

// A new copy of the settings replaces the one shown once the package is known.
void DesktopDynamicAboutInfo::onSettingsChanged()
{
    const std::optional<SystemSettings> &settings = m_settings->state().settings;
    if (!settings || !m_package)
        return;
    show(*m_package, *settings);
}

void DesktopDynamicAboutInfo::show(const PackageInfo &package, const SystemSettings &settings)
{
    // A recorded failure wins over the settings passed in, so an earlier value is replaced by the
    // error too.
    if (m_settings->state().failure)
        setState({std::nullopt, true});
    else
        setState({DesktopAboutInfo{package, settings}, false});
}

void DesktopDynamicAboutInfo::dispose()
{
    // load() may not have run, and then there is nothing to disconnect.
    if (m_settings)
        disconnect(m_settings.get(), nullptr, this, nullptr);
    Notifier::dispose();
}

const Provider<DesktopDynamicAboutInfo> desktopDynamicAboutInfoProvider{
    "desktopDynamicAboutInfo", [](ProviderContainer &container) {
        auto info = std::make_shared<DesktopDynamicAboutInfo>();
        info->load(container.read(appVersionProvider), container.read(systemSettingsProvider));
        return info;
    }};

const Provider<DesktopDynamicAboutInfo> &aboutInfoProvider = desktopDynamicAboutInfoProvider;

} // namespace lanmere
