/*
 * Holds the dialog's text and signals only real changes, so bindings to it settle.
 */
#include "features/chat/pages/group_profile_page/group_announcements/announcement_draft.h"

namespace lanmere {

void AnnouncementDraft::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace lanmere
