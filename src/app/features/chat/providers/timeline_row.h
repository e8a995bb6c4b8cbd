#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "core/services/api/chat_type.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

// What the conversation around the messages decides about every row.
struct TimelineInputs
{
    QString currentUserId;
    ChatType chatType = ChatType::Private;
    QHash<QString, QString> contactNames; // sender id or uuid to the contact's name
    bool avatarTapEnabled = true;
    QString highlightedMessageId;
    bool selectionMode = false;
    QSet<QString> selectedMessageIds;

    friend bool operator==(const TimelineInputs &, const TimelineInputs &) = default;
};

// One row of the conversation's message list: the message as shown (contact name applied)
// and what its neighbours, the day and the conversation decide about it.
struct TimelineRow
{
    MessageItem message;
    QString dividerText; // empty: no divider above the message
    bool isFirstInGroup = true;
    bool isLastInGroup = true;
    QString lineText; // recall or system line shown instead of a bubble; empty for a bubble
    bool isHighlighted = false;
    bool isSelected = false;
    bool selectionMode = false;
    bool showSenderName = false;
    bool avatarTapEnabled = true;
    bool isGroup = false;
    QString timeText; // "HH:mm"

    bool isLine() const { return !lineText.isEmpty(); }

    friend bool operator==(const TimelineRow &, const TimelineRow &) = default;
};

// The rows of `messages` (newest first), as `today` sees their days.
QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today);

} // namespace lanmere
