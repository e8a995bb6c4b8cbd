/*
 * Turns the followed system settings into the title, address and body of a portal tab. Values
 * taken from the settings are not cached: the getters read the current state, and a change raises
 * one signal that makes QML ask again. Until attach has run, they answer with their fallbacks.
 */
#include "features/portal/pages/custom_portal_page/custom_portal_view_model.h"

#include "core/services/api/system_settings_providers.h"

namespace lanmere {

CustomPortalViewModel::CustomPortalViewModel(QObject *parent) : ViewModel(parent) {}

CustomPortalViewModel::~CustomPortalViewModel() = default;

void CustomPortalViewModel::setIsDesktop(bool isDesktop)
{
    if (isDesktop == m_isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT isDesktopChanged();
}

CustomPortalViewModel::Body CustomPortalViewModel::bodyFor(const SystemSettingsState &state)
{
    // Tested first, so a failure without any settings still counts as loading; the failure test
    // below concerns settings that are present.
    if (!state.settings)
        return Body::Loading;
    if (state.failure || !state.settings->hasCustomPortal())
        return Body::Unavailable;
    return Body::Content;
}

const SystemSettings *CustomPortalViewModel::loaded() const
{
    if (!m_settings.isFollowing())
        return nullptr;
    const SystemSettingsState &state = m_settings->state();
    // The pointer reaches into the followed state, so use it at once and do not keep it across a
    // change.
    return state.settings && !state.failure ? &*state.settings : nullptr;
}

QString CustomPortalViewModel::title() const
{
    const SystemSettings *settings = loaded();
    return settings ? settings->portalTitle() : trId("tab_portal");
}

CustomPortalViewModel::Body CustomPortalViewModel::body() const
{
    return m_settings.isFollowing() ? bodyFor(m_settings->state()) : Body::Loading;
}

QString CustomPortalViewModel::contentTitle() const
{
    const SystemSettings *settings = loaded();
    return settings ? settings->portalTitle() : QString();
}

QString CustomPortalViewModel::url() const
{
    const SystemSettings *settings = loaded();
    return settings ? settings->portalUrl() : QString();
}

void CustomPortalViewModel::attach(ProviderContainer &container)
{
    m_settings.follow(container, systemSettingsProvider, this, [this] { Q_EMIT changed(); });
}

} // namespace lanmere
