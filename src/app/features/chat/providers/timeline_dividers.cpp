/*
 * Puts the divider rows into the list of message rows. Which dividers a message has was decided
 * before: the day's by the row's own dividerText, the unread one by comparing ids.
 */
#include "features/chat/providers/timeline_dividers.h"

namespace lanmere {

namespace {

bool isFirstUnread(const TimelineRow &row, const QString &firstUnreadMessageId)
{
    return !firstUnreadMessageId.isEmpty() && row.messageId() == firstUnreadMessageId;
}

TimelineRow dividerRow(TimelineKind::Kind kind, const QDate &date, QString text)
{
    TimelineRow divider;
    divider.kind = kind;
    divider.date = date;
    divider.dividerText = std::move(text);
    return divider;
}

} // namespace

QString unreadDividerText()
{
    return QStringLiteral("以下为新消息");
}

// Uses the same two conditions as withDividers(), and the two must change together, or the count
// no longer fits the rows made there.
int dividersAbove(const TimelineRow &row, const QString &firstUnreadMessageId)
{
    return (isFirstUnread(row, firstUnreadMessageId) ? 1 : 0) + (row.dividerText.isEmpty() ? 0 : 1);
}

QList<TimelineRow> withDividers(std::span<const TimelineRow> messageRows, const QString &firstUnreadMessageId)
{
    QList<TimelineRow> rows;
    rows.reserve(qsizetype(messageRows.size()) + 2);
    for (const TimelineRow &row : messageRows) {
        rows.append(row);
        // The unread divider goes in first, so in a list drawn bottom to top the day's divider
        // stands above it.
        if (isFirstUnread(row, firstUnreadMessageId))
            rows.append(dividerRow(TimelineKind::UnreadDivider, QDate(), unreadDividerText()));
        if (!row.dividerText.isEmpty())
            rows.append(dividerRow(TimelineKind::DayDivider, row.date, row.dividerText));
    }
    return rows;
}

} // namespace lanmere
