#include "core/services/meeting_session_service.h"

namespace lanmere {

void MeetingSessionService::clear()
{
    setState(MeetingSessionState{});
}

void MeetingSessionService::updateTitle(const QString &meetingId, const QString &title)
{
    if (state().meetingId != meetingId)
        return;
    MeetingSessionState next = state();
    next.title = title.trimmed();
    setState(std::move(next));
}

const Provider<MeetingSessionService> meetingSessionProvider{"meetingSession", [](ProviderContainer &) {
    return std::make_shared<MeetingSessionService>();
}};

} // namespace lanmere
