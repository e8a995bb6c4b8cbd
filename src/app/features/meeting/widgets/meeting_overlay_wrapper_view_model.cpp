/*
 * Shows or hides the floating card by the session's visibility, once on attaching and again on
 * each change.
 */
#include "features/meeting/widgets/meeting_overlay_wrapper_view_model.h"

namespace lanmere {

void MeetingOverlayWrapperViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, meetingSessionProvider, this, [this] { setCardShown(m_session->state().isVisible()); });
    setCardShown(m_session->state().isVisible());
}

} // namespace lanmere
