#include "features/chat/providers/timeline_row.h"

#include "features/chat/providers/timeline_display.h"
#include "features/chat/utils/system_message_text.h"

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

} // namespace

QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today)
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
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace lanmere
