// The meeting frames of the socket and the prompt of an invitation to this group's meeting.

#include "features/chat/pages/chat_detail_page/chat_meeting.h"

#include <boost/json/value.hpp>

#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "features/chat/pages/chat_detail_page/chat_frame_parts.h"
#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

// Meeting details in a frame are not copied into the banner: each handled type asks for a fresh
// load instead, and other types are ignored.
void ChatMeeting::_handleMeetingWsChanged(const boost::json::object &frame)
{
    if (!mounted() || m_inputs.chatType != ChatType::Group)
        return;
    const boost::json::value whole(frame);
    const QString type = extractWsType(whole);
    const boost::json::object payload = extractWsPayload(whole);
    // A frame that names no chat is taken as this one's.
    const QString chatId = SocketFrameFields(payload).any("chat_id").value_or(QString());
    if (!chatId.isEmpty() && chatId != m_inputs.chatId)
        return;
    if (type == QLatin1String("meeting_invite")) {
        _handleMeetingInviteEvent(payload);
        _loadActiveMeeting();
    } else if (type == QLatin1String("meeting_started") || type == QLatin1String("meeting_ended")
               || type == QLatin1String("meeting_title_updated")) {
        _loadActiveMeeting();
    }
}

void ChatMeeting::_handleMeetingInviteEvent(const boost::json::object &payload)
{
    const SocketFrameFields fields(payload);
    const QString meetingId = fields.any("meeting_id").value_or(QString());
    // Without an id there would be nothing to open when the user joins.
    if (meetingId.isEmpty())
        return;
    // Each inviter's invitation to a meeting is shown once while the conversation is open.
    const QString key = meetingId + QLatin1Char(':') + fields.any("inviter_id").value_or(QString());
    if (m_seenMeetingInvites.contains(key))
        return;
    // Marked before the prompt is shown, so a repeat that arrives during the frame wait is dropped
    // too. Meeting "m1" from inviter "u7" gives "m1:u7"; without an inviter id the key is "m1:",
    // shared by all such invitations to that meeting.
    m_seenMeetingInvites.insert(key);
    const QString inviterName = fields.any("inviter_name").value_or(QStringLiteral("群成员"));
    // The callback runs later, so it captures the payload and strings by value; the caller's frame
    // may be gone by then.
    m_container.read(frameClockProvider)
        ->afterNextFrame(
            m_window, this,
            [this, payload, inviterName, meetingId] {
                // The page may have closed, or the meeting been disposed, during the wait.
                if (!mounted())
                    return;
                const SocketFrameFields later(payload);
                _showMeetingInvitePromptCompact(inviterName, meetingId,
                                                later.any("meeting_type").value_or(QStringLiteral("video")),
                                                later.any("title").value_or(m_inputs.chatName()));
            },
            kPromptFrameLimit);
}

void ChatMeeting::_showMeetingInvitePromptCompact(const QString &inviterName, const QString &meetingId,
                                                  const QString &meetingType, const QString &title)
{
    // Any type other than "voice" is worded as a video meeting.
    const QString kind = meetingType == QLatin1String("voice") ? QStringLiteral("语音群会议")
                                                               : QStringLiteral("视频群会议");
    const QString shortTitle = _compactMeetingTitle(title, kPromptTitleLength);
    InvitePrompt prompt;
    prompt.text = inviterName + QStringLiteral(" 邀请你加入") + kind;
    // Only a title that is empty after trimming leaves the line out.
    prompt.meetingLine = shortTitle.isEmpty() ? QString() : QStringLiteral("会议：") + shortTitle;
    prompt.meetingId = meetingId;
    m_prompts.append(std::move(prompt));
    // The properties read the first prompt only, so one queued behind it changes nothing visible.
    // Going from none to one does.
    if (m_prompts.size() == 1)
        Q_EMIT invitePromptChanged();
}

void ChatMeeting::answerInvitePrompt(bool join)
{
    if (m_prompts.isEmpty())
        return;
    // Taken off the list before the signal, so listeners read the next prompt or none. The copy
    // keeps the id for opening the meeting.
    const InvitePrompt answered = m_prompts.takeFirst();
    Q_EMIT invitePromptChanged();
    if (join && mounted())
        openMeetingScreen(answered.meetingId);
}

} // namespace lanmere
