/*
 * Turns an invite code and a member count into the texts a QR page binds to; both are built on
 * each read, and the shared signal, sent only on a real change, refreshes them.
 */
#include "features/chat/pages/group_profile_page/group_qr_code_page/group_qr_code_view_model.h"

#include "core/utils/qr_payload.h"

namespace lanmere {

void GroupQrCodeViewModel::setInviteCode(const QString &code)
{
    if (code == m_inviteCode)
        return;
    m_inviteCode = code;
    Q_EMIT inputsChanged();
}

void GroupQrCodeViewModel::setMemberCount(int count)
{
    if (count == m_memberCount)
        return;
    m_memberCount = count;
    Q_EMIT inputsChanged();
}

QString GroupQrCodeViewModel::payload() const
{
    return buildGroupQrPayload(m_inviteCode);
}

QString GroupQrCodeViewModel::memberLine() const
{
    return QString::number(m_memberCount) + QStringLiteral(" 位成员");
}

} // namespace lanmere
