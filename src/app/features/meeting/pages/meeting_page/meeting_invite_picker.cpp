/*
 * Narrows a group's members to those who can be invited and shows them in a picker whose answer
 * the caller awaits. Each showing creates a new picker model as a child of this object; m_picker
 * is a QPointer, so it turns null once that model is destroyed.
 */
#include "features/meeting/pages/meeting_page/meeting_invite_picker.h"

#include <algorithm>

#include "core/services/api/meeting_detail.h"

namespace lanmere {

MeetingInvitePicker::~MeetingInvitePicker()
{
    // Whoever awaits an answer resumes with nothing.
    delete m_picker.data();
}

QList<ChatMember> MeetingInvitePicker::candidatesFor(const QList<ChatMember> &members, const QString &currentUserId,
                                                     const MeetingDetail *detail)
{
    QList<ChatMember> candidates = MemberPickerViewModel::candidatesOf(members, currentUserId);
    // Without a detail there is no participant list to compare with, so only the filter in
    // candidatesOf applies.
    if (!detail)
        return candidates;
    const auto listed = [detail](const ChatMember &member) {
        return std::any_of(detail->participants.cbegin(), detail->participants.cend(),
                           [&member](const MeetingParticipant &p) { return p.userId == member.userId; });
    };
    candidates.removeIf(listed);
    return candidates;
}

QCoro::Task<std::optional<QStringList>> MeetingInvitePicker::_showInviteMembersPickerCompact(QList<ChatMember> candidates)
{
    const QPointer<MeetingInvitePicker> self(this);
    // The earlier picker is destroyed later by the event loop, so code of its own that is still on
    // the stack can finish.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = new MemberPickerViewModel(std::move(candidates),
                                         {.title = QStringLiteral("邀请群成员"),
                                          .subtitle = QStringLiteral("从群成员里选择需要加入的人"),
                                          .confirm = QStringLiteral("邀请"),
                                          .countOnConfirm = true},
                                         this);
    Q_EMIT pickerChanged();
    // The answer is requested before the sheet is told to open, so the wait is prepared before the
    // user can choose.
    QCoro::Task<std::optional<QStringList>> answer = m_picker->result();
    Q_EMIT pickerRequested();
    std::optional<QStringList> chosen = co_await std::move(answer);
    if (!self)
        co_return std::nullopt;
    co_return chosen;
}

} // namespace lanmere
