#pragma once

#include <QList>
#include <QString>

#include <span>

#include "features/chat/providers/timeline_row.h"

namespace lanmere {

// The text of the divider above the first unread message.
QString unreadDividerText();

// How many divider rows stand above the message of `row` in the view: the unread divider when
// it is the first unread message, then the day's divider when it opens its day.
int dividersAbove(const TimelineRow &row, const QString &firstUnreadMessageId);

// The rows a view shows for `messageRows` (newest first): each message row followed by the
// divider rows above it, which come after it in the list's order (the view draws the list
// bottom to top).
QList<TimelineRow> withDividers(std::span<const TimelineRow> messageRows, const QString &firstUnreadMessageId);

} // namespace lanmere
