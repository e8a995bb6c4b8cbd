#include "features/home/pages/desktop_about_panel.h"

#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"

namespace lanmere {

void DesktopDynamicAboutInfo::load(std::shared_ptr<SystemSettingsNotifier> settings)
{
    m_settings = std::move(settings);
    connect(m_settings.get(), &NotifierBase::stateChanged, this, &DesktopDynamicAboutInfo::onSettingsChanged);
    compute(this, m_settings);
}

QCoro::Task<> DesktopDynamicAboutInfo::compute(QPointer<DesktopDynamicAboutInfo> self,
                                               std::shared_ptr<SystemSettingsNotifier> settings)
{
    const std::optional<PackageInfo> package = PackageInfo::fromPlatform();
    if (!package) {
        self->setState({std::nullopt, true});
        co_return;
    }
    const SystemSettings loaded = co_await settings->settings();
    if (!self || self->isDisposed())
        co_return;
    self->setState({DesktopAboutInfo{*package, loaded}, false});
}

// A new copy of the settings replaces the one shown once the pair is there.
void DesktopDynamicAboutInfo::onSettingsChanged()
{
    const std::optional<SystemSettings> &settings = m_settings->state().settings;
    if (!settings || !state().value)
        return;
    setState({DesktopAboutInfo{state().value->packageInfo, *settings}, false});
}

void DesktopDynamicAboutInfo::dispose()
{
    if (m_settings)
        disconnect(m_settings.get(), nullptr, this, nullptr);
    Notifier::dispose();
}

const Provider<DesktopDynamicAboutInfo> desktopDynamicAboutInfoProvider{
    "desktopDynamicAboutInfo", [](ProviderContainer &container) {
        auto info = std::make_shared<DesktopDynamicAboutInfo>();
        info->load(container.read(systemSettingsProvider));
        return info;
    }};

} // namespace lanmere
