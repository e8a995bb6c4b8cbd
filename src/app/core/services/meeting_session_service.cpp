/*
 * Holds the state of the current meeting and derives from it whether the floating card shows and
 * under which title. A change never edits a field in place: the methods build a whole new state,
 * by copyWith or from the empty default, and hand it to setState. A session starts in
 * syncFromDetail; setMinimized and updateTitle then adjust it, and clear ends it.
 */
#include "core/services/meeting_session_service.h"

#include "core/services/api/meeting_detail.h"

namespace lanmere {

namespace {

const QString kActive = QStringLiteral("active");

} // namespace

MeetingSessionState MeetingSessionState::copyWith(const Changes &changes) const
{
    MeetingSessionState next = *this;
    // Only an absent change keeps the old value: an empty string, 0 or false that is given does
    // replace it.
    next.meetingId = changes.meetingId.value_or(meetingId);
    next.chatId = changes.chatId.value_or(chatId);
    next.chatName = changes.chatName.value_or(chatName);
    next.title = changes.title.value_or(title);
    next.meetingType = changes.meetingType.value_or(meetingType);
    next.status = changes.status.value_or(status);
    next.participantCount = changes.participantCount.value_or(participantCount);
    next.maxParticipants = changes.maxParticipants.value_or(maxParticipants);
    next.isJoined = changes.isJoined.value_or(isJoined);
    next.isHost = changes.isHost.value_or(isHost);
    next.isMinimized = changes.isMinimized.value_or(isMinimized);
    // startTime is optional in the state too, so absence here means "keep" and a copy cannot erase
    // a known start. Dropping it takes a fresh state as the base.
    if (changes.startTime)
        next.startTime = changes.startTime;
    return next;
}

bool MeetingSessionState::isVisible() const
{
    return !meetingId.isEmpty() && status == kActive && isMinimized;
}

QString MeetingSessionState::displayTitle() const
{
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty())
        return trimmedTitle;
    const QString trimmedChatName = chatName.trimmed();
    return trimmedChatName.isEmpty() ? QStringLiteral("群会议") : trimmedChatName;
}

void MeetingSessionService::syncFromDetail(const MeetingDetail &detail, const QString &chatId, const QString &chatName,
                                           bool isHost, bool isJoined)
{
    const bool sameMeeting = state().meetingId == detail.meetingId;
    // Every status other than "active" takes this branch, an empty one included.
    if (detail.status != kActive) {
        if (sameMeeting)
            clear();
        return;
    }
    // Another meeting starts from its own detail: a start time it lacks is not the last one's.
    const MeetingSessionState base = sameMeeting ? state() : MeetingSessionState{};
    // For the same meeting, a detail without a start time leaves the one already known in place.
    setState(base.copyWith({.meetingId = detail.meetingId,
                            .chatId = chatId,
                            .chatName = chatName,
                            .title = detail.title,
                            .meetingType = detail.meetingType,
                            .status = detail.status,
                            .participantCount = int(detail.participants.size()),
                            .maxParticipants = detail.maxParticipants,
                            .isJoined = isJoined,
                            .isHost = isHost,
                            .isMinimized = sameMeeting && state().isMinimized,
                            .startTime = detail.startTime}));
}

void MeetingSessionService::setMinimized(bool minimized)
{
    // Without this check the empty session could carry a minimised flag and no longer equal the
    // default state.
    if (state().meetingId.isEmpty())
        return;
    setState(state().copyWith({.isMinimized = minimized}));
}

void MeetingSessionService::clear()
{
    setState(MeetingSessionState{});
}

void MeetingSessionService::updateTitle(const QString &meetingId, const QString &title)
{
    if (state().meetingId != meetingId)
        return;
    // A title of blanks becomes empty here, and displayTitle then falls back to the chat name.
    setState(state().copyWith({.title = title.trimmed()}));
}

const Provider<MeetingSessionService> meetingSessionProvider{"meetingSession", [](ProviderContainer &) {
    return std::make_shared<MeetingSessionService>();
}};

} // namespace lanmere
