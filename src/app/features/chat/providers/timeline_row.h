#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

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
    QColor outgoingColor;
    QColor incomingColor;

    friend bool operator==(const TimelineInputs &, const TimelineInputs &) = default;
};

// One row of the conversation's message list: the message as shown (contact name applied)
// and what its neighbours, the day and the conversation decide about it. The message is
// shared, not copied: rows are derived again on every change of a long list.
struct TimelineRow
{
    std::shared_ptr<const MessageItem> source; // as the chat's list holds it
    std::shared_ptr<const MessageItem> message; // as shown; the same as `source` when not renamed
    QDate date; // the message's local day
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
    // What the bubble shows of the message in these colours (MessageBubbleValues).
    QColor outgoingColor;
    QColor incomingColor;
    QVariantMap bubble;

    bool isLine() const { return !lineText.isEmpty(); }

    // The bubble values, the day and the time follow from the message and the colours, so
    // they are not compared.
    friend bool operator==(const TimelineRow &a, const TimelineRow &b)
    {
        const bool sameMessage = a.message == b.message || (a.message && b.message && *a.message == *b.message);
        return sameMessage && a.dividerText == b.dividerText && a.isFirstInGroup == b.isFirstInGroup
               && a.isLastInGroup == b.isLastInGroup && a.lineText == b.lineText && a.isHighlighted == b.isHighlighted
               && a.isSelected == b.isSelected && a.selectionMode == b.selectionMode
               && a.showSenderName == b.showSenderName && a.avatarTapEnabled == b.avatarTapEnabled
               && a.isGroup == b.isGroup && a.outgoingColor == b.outgoingColor && a.incomingColor == b.incomingColor;
    }
};

} // namespace lanmere

// Every member moves by a plain copy of its bytes, so a long list of rows grows at either end
// without moving them one by one.
Q_DECLARE_TYPEINFO(lanmere::TimelineRow, Q_RELOCATABLE_TYPE);

namespace lanmere {

// The rows of `messages` (newest first), as `today` sees their days. What follows from a
// message alone (its shown copy, day, time and bubble values) is taken over from `previous`
// (the rows shown so far) while the message, its shown name and the colours are unchanged.
QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today, const QList<TimelineRow> &previous = {});

// A change to the rows [first, first + count): they become `rows`.
struct TimelineRowPatch
{
    int first = 0;
    int count = 0;
    QList<TimelineRow> rows;
};

// The rows of `messages` as a change to `current`, the rows of the messages before under the
// same inputs and day, when the messages that differ from them lie in one run of at most
// `maxRows` (before and after): the run and its two neighbours, whose dividers and runs follow
// from it. Otherwise nothing, and the rows are to be built again as a whole.
std::optional<TimelineRowPatch> patchTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                                  const QDate &today, const QList<TimelineRow> &current, int maxRows);

} // namespace lanmere
