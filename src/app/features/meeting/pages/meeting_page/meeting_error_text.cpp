/*
 * Turns a failed request's message into the text shown to the user, testing the full-meeting
 * wording before the approval wording, so a message that holds both reads as full.
 */
#include "features/meeting/pages/meeting_page/meeting_error_text.h"

namespace lanmere::meeting_error_text {

QString friendly(const QString &message, const QString &fallback)
{
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    // QString::toLower folds by Unicode's rules, not only ASCII.
    const QString lower = trimmed.toLower();
    if (lower.contains(QLatin1String("meeting is full")) || lower.contains(QLatin1String("meeting capacity reached"))
        || trimmed.contains(QStringLiteral("会议人数已满")))
        return QStringLiteral("会议人数已满");
    if (lower.contains(QLatin1String("approval required")) || lower.contains(QLatin1String("join approval"))
        || trimmed.contains(QStringLiteral("等待")))
        return QStringLiteral("已提交申请，等待主持人确认");
    // An unmatched message keeps its own letter case, since the lowered copy serves matching only.
    return trimmed;
}

} // namespace lanmere::meeting_error_text
