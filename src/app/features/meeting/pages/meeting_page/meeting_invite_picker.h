#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "core/services/api/chat_member.h"
#include "shared/widgets/member_picker_view_model.h"

namespace lanmere {

struct MeetingDetail;

// The meeting page's picker of group members to invite, on the kit's member-picker sheet:
// "邀请群成员", a search, the candidates with a check each, and "取消", "跳过" and
// "邀请(n)". It sends nothing: it gives the ticked ids in ticking order, an empty list for
// "跳过" (or "邀请(0)"), nothing when dismissed.
class MeetingInvitePicker final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MeetingInvitePicker() override;

    // The members that may be invited: with a user id, not the user, and not listed among the
    // meeting's participants whatever their status; in the members' order.
    static QList<ChatMember> candidatesFor(const QList<ChatMember> &members, const QString &currentUserId,
                                           const MeetingDetail *detail);

    // The picker of the showing under way (or of the last one).
    MemberPickerViewModel *picker() const { return m_picker; }

    QCoro::Task<std::optional<QStringList>> _showInviteMembersPickerCompact(QList<ChatMember> candidates);

Q_SIGNALS:
    void pickerChanged();
    // The sheet should open over the new picker.
    void pickerRequested();

private:
    QPointer<MemberPickerViewModel> m_picker;
};

} // namespace lanmere
