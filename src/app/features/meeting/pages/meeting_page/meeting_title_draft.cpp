#include "features/meeting/pages/meeting_page/meeting_title_draft.h"

#include "features/wallet/utils/grapheme_limit.h"

namespace lanmere {

void MeetingTitleDraft::setText(const QString &text)
{
    const QString kept = keepGraphemes(text, kMaxLength);
    if (kept != m_text)
        m_text = kept;
    else if (kept == text)
        return;
    // Also when a refused text left it as it was: the field shows the kept text again.
    Q_EMIT textChanged();
}

} // namespace lanmere
