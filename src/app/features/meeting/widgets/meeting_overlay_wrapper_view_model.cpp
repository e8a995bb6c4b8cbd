#include "features/meeting/widgets/meeting_overlay_wrapper_view_model.h"

namespace lanmere {

void MeetingOverlayWrapperViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, meetingSessionProvider, this, [this] { update(); });
    update();
}

void MeetingOverlayWrapperViewModel::update()
{
    const bool shown = m_session->state().isVisible();
    if (shown == m_cardShown)
        return;
    m_cardShown = shown;
    Q_EMIT cardShownChanged();
}

} // namespace lanmere
