/*
 * Shows the about information as a title and a version line. attach() follows two sources, and a
 * change in either runs update(), which recomputes both texts through shownFor() and announces
 * them together.
 */
#include "features/home/pages/desktop_about_panel_view_model.h"

#include "core/services/api/system_settings_providers.h"
#include "core/utils/app_version_provider.h"

namespace lanmere {

DesktopAboutPanelViewModel::DesktopAboutPanelViewModel(QObject *parent) : ViewModel(parent) {}

DesktopAboutPanelViewModel::~DesktopAboutPanelViewModel() = default;

DesktopAboutPanelViewModel::Shown DesktopAboutPanelViewModel::shownFor(const DesktopAboutInfoState &info,
                                                                       const SystemSettingsState &settings)
{
    // Name and version come from the same copy of the settings here; the separately followed
    // settings serve only the fallback name below.
    if (info.value) {
        return {info.value->settings.displayName(),
                QStringLiteral("v") + shownVersion(info.value->packageInfo, info.value->settings)};
    }
    // Blank settings read as the product name.
    const QString fallback = settings.settings.value_or(SystemSettings()).displayName();
    return {fallback, info.hasError ? QStringLiteral("v--") : QStringLiteral("加载中...")};
}

void DesktopAboutPanelViewModel::attach(ProviderContainer &container)
{
    m_info.follow(container, desktopDynamicAboutInfoProvider, this, [this] { update(); });
    m_settings.follow(container, systemSettingsProvider, this, [this] { update(); });
    update();
}

void DesktopAboutPanelViewModel::update()
{
    // Both states are read below, so nothing is computed until both feeds have their notifier.
    if (!m_info.get() || !m_settings.get())
        return;
    m_shown = shownFor(m_info->state(), m_settings->state());
    Q_EMIT changed();
}

} // namespace lanmere
