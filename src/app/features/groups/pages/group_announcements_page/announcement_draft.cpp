/*
 * Stores the draft's text and signals only when the text really changes.
 */
#include "features/groups/pages/group_announcements_page/announcement_draft.h"

namespace lanmere {

void AnnouncementDraft::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace lanmere
