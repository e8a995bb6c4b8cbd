#pragma once

#include <QString>

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

// The one group meeting the user is in; an empty meetingId means none.
struct MeetingSessionState
{
    QString meetingId;
    QString chatId;
    QString chatName;
    QString title;
    QString meetingType = QStringLiteral("video"); // "voice" or "video"

    friend bool operator==(const MeetingSessionState &, const MeetingSessionState &) = default;
};

// Remembers the meeting so it can run minimised while the user moves around, and so that
// the socket's meeting events can end or rename it.
class MeetingSessionService final : public Notifier<MeetingSessionState>
{
public:
    // Back to the empty session.
    void clear();
    // Sets the trimmed title, only when the session is that meeting.
    void updateTitle(const QString &meetingId, const QString &title);
};

// Kept for the container's life; starts with the empty session.
extern const Provider<MeetingSessionService> meetingSessionProvider;

} // namespace lanmere
