#pragma once

#include <QString>

#include <optional>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/timestamp.h"

namespace lanmere {

struct MeetingDetail;

// The one group meeting the user is in; an empty meetingId means none.
struct MeetingSessionState
{
    // Fields a copy replaces; an absent one keeps the old value.
    struct Changes
    {
        std::optional<QString> meetingId = std::nullopt;
        std::optional<QString> chatId = std::nullopt;
        std::optional<QString> chatName = std::nullopt;
        std::optional<QString> title = std::nullopt;
        std::optional<QString> meetingType = std::nullopt;
        std::optional<QString> status = std::nullopt;
        std::optional<int> participantCount = std::nullopt;
        std::optional<qint64> maxParticipants = std::nullopt;
        std::optional<bool> isJoined = std::nullopt;
        std::optional<bool> isHost = std::nullopt;
        std::optional<bool> isMinimized = std::nullopt;
        std::optional<Timestamp> startTime = std::nullopt;
    };

    QString meetingId;
    QString chatId;
    QString chatName; // as the meeting page was given it
    QString title;
    QString meetingType = QStringLiteral("video"); // "voice" or "video"
    QString status;                                // the detail's; "active" while it runs
    int participantCount = 0;                      // every entry of the detail, whatever its status
    qint64 maxParticipants = 0;
    bool isJoined = false; // the user's own entry has status "joined"
    bool isHost = false;   // the user's own entry has role "host"
    bool isMinimized = false; // the meeting page is closed and the floating card stands for it
    std::optional<Timestamp> startTime;

    MeetingSessionState copyWith(const Changes &changes) const;

    // The floating card shows exactly then: a running meeting whose page is minimised.
    bool isVisible() const;
    // The trimmed title, else the trimmed chat name, else "群会议".
    QString displayTitle() const;

    friend bool operator==(const MeetingSessionState &, const MeetingSessionState &) = default;
};

// Remembers the meeting so it can run minimised while the user moves around, and so that
// the socket's meeting events can end or rename it.
class MeetingSessionService final : public Notifier<MeetingSessionState>
{
public:
    // Follows a loaded detail: an ended one ends the session when it is this meeting (another
    // meeting's end changes nothing); a running one becomes the session, still minimised only
    // when it already was this meeting. The page gives its own chat id and name and the
    // user's role and presence from the detail.
    void syncFromDetail(const MeetingDetail &detail, const QString &chatId, const QString &chatName, bool isHost,
                        bool isJoined);
    // Only while there is a session.
    void setMinimized(bool minimized);
    // Back to the empty session.
    void clear();
    // Sets the trimmed title, only when the session is that meeting.
    void updateTitle(const QString &meetingId, const QString &title);

    // The meeting whose page is open for its host, who reviews its join requests there; the
    // root's own review leaves that meeting's requests alone, so one request gets one answer.
    // Kept beside the state: nothing shown depends on it. Empty when no such page is open.
    const QString &reviewingMeetingId() const { return m_reviewingMeetingId; }
    void setReviewingMeetingId(const QString &meetingId) { m_reviewingMeetingId = meetingId; }

private:
    QString m_reviewingMeetingId;
};

// Kept for the container's life; starts with the empty session.
extern const Provider<MeetingSessionService> meetingSessionProvider;

} // namespace lanmere
