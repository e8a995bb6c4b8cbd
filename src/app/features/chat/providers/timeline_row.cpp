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

// Splitting texts into runs and emoji is the costly part of a row: a message shown before in
// the same colours keeps what it had.
class BubbleValuesCache
{
public:
    BubbleValuesCache(const QList<TimelineRow> &previous, const TimelineInputs &inputs) : m_inputs(inputs)
    {
        m_previous.reserve(previous.size());
        for (const TimelineRow &row : previous) {
            if (row.outgoingColor == inputs.outgoingColor && row.incomingColor == inputs.incomingColor)
                m_previous.insert(row.message.id, &row);
        }
    }

    QVariantMap valuesOf(const MessageItem &message) const
    {
        if (const TimelineRow *row = m_previous.value(message.id); row && row->message == message)
            return row->bubble;
        return MessageBubbleValues::of(message, m_inputs.outgoingColor, m_inputs.incomingColor);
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
    QList<MessageItem> shown;
    shown.reserve(count);
    for (const MessageItem &message : messages)
        shown.append(applyContactDisplayName(message, inputs.contactNames));

    QList<QDate> dates;
    dates.reserve(count);
    for (const MessageItem &message : shown)
        dates.append(localDate(message.createdAt));

    const BubbleValuesCache cache(previous, inputs);
    QList<TimelineRow> rows;
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const MessageItem &message = shown[i];
        const bool hasOlder = i + 1 < count;
        const bool hasNewer = i > 0;
        TimelineRow row;
        row.message = message;
        if (!hasOlder || dates[i + 1] != dates[i])
            row.dividerText = dateDividerText(dates[i], today);
        row.isFirstInGroup = !hasOlder || isRunBreak(shown[i + 1], message);
        row.isLastInGroup = !hasNewer || isRunBreak(message, shown[i - 1]);
        row.lineText = lineTextOf(message, inputs);
        row.isHighlighted = !inputs.highlightedMessageId.isEmpty() && message.id == inputs.highlightedMessageId;
        row.selectionMode = inputs.selectionMode;
        row.isSelected = inputs.selectionMode && inputs.selectedMessageIds.contains(message.id);
        row.showSenderName = inputs.chatType != ChatType::Private && !message.isOutgoing;
        row.avatarTapEnabled = inputs.avatarTapEnabled;
        row.isGroup = inputs.chatType == ChatType::Group;
        row.timeText = clockText(message.createdAt);
        row.outgoingColor = inputs.outgoingColor;
        row.incomingColor = inputs.incomingColor;
        if (!row.isLine())
            row.bubble = cache.valuesOf(message);
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace lanmere
