#include "features/chat/providers/timeline_row.h"

#include "features/chat/providers/timeline_display.h"
#include "features/chat/utils/system_message_text.h"
#include "features/chat/widgets/message_bubble/message_bubble_values.h"

namespace lanmere {

namespace {

QString lineTextOf(const MessageItem &message, const TimelineInputs &inputs)
{
    if (message.isDeleted)
        return timeline_display::recallText(message, inputs.currentUserId, inputs.chatType);
    if (message.type == MessageItemType::System)
        return resolveSystemMessageText(message.content, inputs.currentUserId);
    return QString();
}

// What a row shows of its message alone. Splitting texts into runs and emoji is the costly
// part, and copying the message the next: a message unchanged since the previous rows keeps
// what it had there.
class MessageFacts
{
public:
    MessageFacts(const QList<TimelineRow> &previous, const TimelineInputs &inputs) : m_inputs(inputs)
    {
        m_previous.reserve(previous.size());
        for (const TimelineRow &row : previous)
            m_previous.insert(row.source->id, &row);
    }

    // A row with the message, its shown copy, day, time, line and bubble values set.
    TimelineRow rowOf(const MessageItem &message) const
    {
        TimelineRow row;
        const QString contactName = message.isOutgoing ? QString() : m_inputs.contactNames.value(message.senderId);
        const QString shownName = contactName.isEmpty() ? message.senderName : contactName;
        const TimelineRow *before = m_previous.value(message.id);
        if (before && before->message->senderName == shownName && *before->source == message) {
            row.source = before->source;
            row.message = before->message;
            row.date = before->date;
            row.timeText = before->timeText;
        } else {
            row.source = std::make_shared<const MessageItem>(message);
            row.message = shownName == message.senderName
                              ? row.source
                              : std::make_shared<const MessageItem>(
                                    timeline_display::applyContactDisplayName(message, m_inputs.contactNames));
            row.date = timeline_display::localDate(message.createdAt);
            row.timeText = timeline_display::clockText(message.createdAt);
            before = nullptr;
        }
        row.lineText = lineTextOf(*row.message, m_inputs);
        row.outgoingColor = m_inputs.outgoingColor;
        row.incomingColor = m_inputs.incomingColor;
        if (!row.isLine()) {
            const bool sameColours = before && before->outgoingColor == row.outgoingColor
                                     && before->incomingColor == row.incomingColor && !before->bubble.isEmpty();
            row.bubble = sameColours ? before->bubble
                                     : MessageBubbleValues::of(*row.message, row.outgoingColor, row.incomingColor);
        }
        return row;
    }

private:
    const TimelineInputs &m_inputs;
    QHash<QString, const TimelineRow *> m_previous;
};

} // namespace

QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today, const QList<TimelineRow> &previous)
{
    using namespace timeline_display;
    const qsizetype count = messages.size();
    const MessageFacts facts(previous, inputs);
    QList<TimelineRow> rows;
    rows.reserve(count);
    for (const MessageItem &message : messages)
        rows.append(facts.rowOf(message));

    for (qsizetype i = 0; i < count; ++i) {
        TimelineRow &row = rows[i];
        const MessageItem &message = *row.message;
        const TimelineRow *older = i + 1 < count ? &rows[i + 1] : nullptr;
        const TimelineRow *newer = i > 0 ? &rows[i - 1] : nullptr;
        if (!older || older->date != row.date)
            row.dividerText = dateDividerText(row.date, today);
        row.isFirstInGroup = !older || isRunBreak(*older->message, message);
        row.isLastInGroup = !newer || isRunBreak(message, *newer->message);
        row.isHighlighted = !inputs.highlightedMessageId.isEmpty() && message.id == inputs.highlightedMessageId;
        row.selectionMode = inputs.selectionMode;
        row.isSelected = inputs.selectionMode && inputs.selectedMessageIds.contains(message.id);
        row.showSenderName = inputs.chatType != ChatType::Private && !message.isOutgoing;
        row.avatarTapEnabled = inputs.avatarTapEnabled;
        row.isGroup = inputs.chatType == ChatType::Group;
    }
    return rows;
}

} // namespace lanmere
