/*
 * Derives the rows of the message list, newest first, in two steps. MessageFacts::rowOf() sets
 * what follows from a message and the inputs, reusing values of earlier rows; placeRow() then sets
 * what depends on the neighbours, the day and the selection, so it needs the neighbouring rows to
 * exist. buildTimelineRows() runs both over the whole list, patchTimelineRows() over a changed run
 * and its edges. The getters read the shared message and bubble values and fall back to empty
 * ones.
 */
#include "features/chat/providers/timeline_row.h"

#include <algorithm>
#include <span>

#include "features/chat/providers/timeline_display.h"
#include "features/chat/utils/system_message_text.h"

namespace lanmere {

namespace {

// The recall comes first, so a deleted system message shows the recall line. An empty result means
// a bubble, even for a system message whose text resolves to nothing.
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
    // Keeps a reference to the inputs and pointers into the previous rows, so both must outlive
    // this object and stay unchanged. The rows must be message rows, because `source` is read
    // without a check. Of two rows with the same id the later one is kept.
    MessageFacts(std::span<const TimelineRow> previous, const TimelineInputs &inputs) : m_inputs(inputs)
    {
        m_previous.reserve(qsizetype(previous.size()));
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
        // The name is compared as well as the source: when a contact is renamed, the source stays
        // equal but the shown copy carries the old name.
        if (before && before->message->senderName == shownName && *before->source == message) {
            row.source = before->source;
            row.message = before->message;
            row.date = before->date;
            row.timeText = before->timeText;
        } else {
            row.source = std::make_shared<const MessageItem>(message);
            // Without a contact name to apply, both pointers share one message and no second copy
            // is made.
            row.message = shownName == message.senderName
                              ? row.source
                              : std::make_shared<const MessageItem>(
                                    timeline_display::applyContactDisplayName(message, m_inputs.contactNames));
            row.date = timeline_display::localDate(message.createdAt);
            row.timeText = timeline_display::clockText(message.createdAt);
            // Forgets the earlier row, so that the bubble of a changed message isn't taken over
            // below.
            before = nullptr;
        }
        // Worked out again even for an unchanged message, since it also depends on the current
        // user and the chat type.
        row.lineText = lineTextOf(*row.message, m_inputs);
        row.outgoingColor = m_inputs.outgoingColor;
        row.incomingColor = m_inputs.incomingColor;
        if (!row.isLine()) {
            // An earlier row that showed a line has no bubble to take over, hence the last test.
            const bool sameColours = before && before->outgoingColor == row.outgoingColor
                                     && before->incomingColor == row.incomingColor && before->bubble;
            row.bubble = sameColours ? before->bubble
                                     : std::make_shared<const MessageBubbleValues>(MessageBubbleValues::of(
                                           *row.message, row.outgoingColor, row.incomingColor));
        }
        // A line has no bubble values, so the pointer is tested before pureEmoji is read.
        row.kind = TimelineKind::of(*row.message, row.isLine(), row.bubble && row.bubble->pureEmoji);
        return row;
    }

private:
    const TimelineInputs &m_inputs;
    QHash<QString, const TimelineRow *> m_previous;
};

// What the row's neighbours (either may be missing at an end), the day and the conversation
// decide about it.
void placeRow(TimelineRow &row, const TimelineRow *older, const TimelineRow *newer, const TimelineInputs &inputs,
              const QDate &today)
{
    using namespace timeline_display;
    const MessageItem &message = *row.message;
    // The oldest row has no older neighbour and so gets a divider whatever its day.
    row.dividerText = !older || older->date != row.date ? dateDividerText(row.date, today) : QString();
    // "First" means the oldest of a run. With one sender at 10:00, 10:03 and 10:20, the 10:00 row
    // is first, the 10:03 row is last, and the 10:20 row is both.
    row.isFirstInGroup = !older || isRunBreak(*older->message, message);
    row.isLastInGroup = !newer || isRunBreak(message, *newer->message);
    // The test for an empty id keeps a message without an id from matching "no highlight".
    row.isHighlighted = !inputs.highlightedMessageId.isEmpty() && message.id == inputs.highlightedMessageId;
    row.selectionMode = inputs.selectionMode;
    row.isSelected = inputs.selectionMode && inputs.selectedMessageIds.contains(message.id);
    row.showSenderName = inputs.chatType != ChatType::Private && !message.isOutgoing;
    row.avatarTapEnabled = inputs.avatarTapEnabled;
    // Reads showSenderName, so it has to come after the line that sets it.
    row.mentionEnabled = !inputs.selectionMode && row.showSenderName;
    row.isGroup = inputs.chatType == ChatType::Group;
}

// A row of a line has no bubble values: it reads as empty ones.
const MessageBubbleValues &bubbleOf(const TimelineRow &row)
{
    // Static because a reference to it is returned; rows without bubble values share this one
    // object.
    static const MessageBubbleValues none;
    return row.bubble ? *row.bubble : none;
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

const MessageItem &TimelineRow::shownMessage() const
{
    static const MessageItem none;
    return message ? *message : none;
}

QString TimelineRow::key() const
{
    // A mark no message id holds keeps divider keys apart from them.
    switch (kind) {
    case TimelineKind::DayDivider:
        // The literal is split because "d" and "a" are hex digits: written as one, the escape
        // would take them in as part of its number.
        return QStringLiteral("\x1f" "day ") + date.toString(Qt::ISODate);
    case TimelineKind::UnreadDivider:
        // A constant, so the key stays the same when the divider moves to another message.
        return QStringLiteral("\x1f" "unread");
    default:
        return shownMessage().id;
    }
}

QString TimelineRow::senderId() const
{
    return shownMessage().senderId;
}

QString TimelineRow::senderName() const
{
    return shownMessage().senderName;
}

QString TimelineRow::senderAvatar() const
{
    return text(shownMessage().senderAvatar);
}

QString TimelineRow::senderNicknameColor() const
{
    return text(shownMessage().senderNicknameColor);
}

QString TimelineRow::senderEmojiAvatar() const
{
    return text(shownMessage().senderEmojiAvatar);
}

QString TimelineRow::content() const
{
    return shownMessage().content;
}

bool TimelineRow::isOutgoing() const
{
    return shownMessage().isOutgoing;
}

QString TimelineRow::status() const
{
    return messageStatusName(shownMessage().status);
}

bool TimelineRow::isEdited() const
{
    return shownMessage().isEdited;
}

bool TimelineRow::hasReply() const
{
    // A text made up of emoji alone has the kind Emoji, so it reports no reply even when it has
    // one.
    return kind == TimelineKind::Text && shownMessage().replyTo.has_value();
}

QString TimelineRow::replyMessageId() const
{
    // Filled whenever the message has a reply, also where hasReply() is false.
    return shownMessage().replyTo ? shownMessage().replyTo->messageId : QString();
}

QString TimelineRow::replySenderName() const
{
    return shownMessage().replyTo ? shownMessage().replyTo->senderName : QString();
}

QString TimelineRow::replyContent() const
{
    return shownMessage().replyTo ? shownMessage().replyTo->content : QString();
}

QString TimelineRow::previewText() const
{
    return bubbleOf(*this).previewText;
}

BubblePalette TimelineRow::palette() const
{
    return bubbleOf(*this).palette;
}

StatusIcon TimelineRow::statusIcon() const
{
    return bubbleOf(*this).statusIcon;
}

BubbleText TimelineRow::textRuns() const
{
    return bubbleOf(*this).textRuns;
}

int TimelineRow::emojiSize() const
{
    // Set for a message shown as large emoji; for others the size is 0 and the list from emojis()
    // is empty.
    const std::optional<BubbleEmoji::Info> &pure = bubbleOf(*this).pureEmoji;
    return pure ? pure->size() : 0;
}

QVariantList TimelineRow::emojis() const
{
    const std::optional<BubbleEmoji::Info> &pure = bubbleOf(*this).pureEmoji;
    return pure ? pure->emojiList() : QVariantList();
}

QVariantList TimelineRow::reactions() const
{
    return ReactionChip::toVariantList(bubbleOf(*this).reactions);
}

QColor TimelineRow::senderColor() const
{
    return bubbleOf(*this).senderColor;
}

CallBubble TimelineRow::call() const
{
    return bubbleOf(*this).call;
}

ContactCardBubble TimelineRow::contactCard() const
{
    return bubbleOf(*this).contactCard;
}

LocationBubble TimelineRow::location() const
{
    return bubbleOf(*this).location;
}

StickerBubble TimelineRow::sticker() const
{
    return bubbleOf(*this).sticker;
}

ImageBubble TimelineRow::image() const
{
    return bubbleOf(*this).image;
}

WalletCardBubble TimelineRow::walletCard() const
{
    return bubbleOf(*this).walletCard;
}

FileBubble TimelineRow::file() const
{
    return bubbleOf(*this).file;
}

VoiceBubble TimelineRow::voice() const
{
    return bubbleOf(*this).voice;
}

VideoBubble TimelineRow::video() const
{
    return bubbleOf(*this).video;
}

QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today, const QList<TimelineRow> &previous)
{
    const qsizetype count = messages.size();
    // Holds pointers into `previous`, which is therefore only read here.
    const MessageFacts facts(std::span(previous.constData(), size_t(previous.size())), inputs);
    QList<TimelineRow> rows;
    rows.reserve(count);
    for (const MessageItem &message : messages)
        rows.append(facts.rowOf(message));
    // A second pass, because placeRow() reads the day and message of both neighbours. The older
    // one is at i + 1. The list must not grow from here on, as pointers into it are handed out.
    for (qsizetype i = 0; i < count; ++i)
        placeRow(rows[i], i + 1 < count ? &rows[i + 1] : nullptr, i > 0 ? &rows[i - 1] : nullptr, inputs, today);
    return rows;
}

// The messages that differ from the rows' sources form one run between an unchanged front and
// an unchanged back (either run may be empty). Rows outside that run keep every value except
// at its two edges, where a neighbour changed: the row just newer than the run (its divider
// and run start) and the row just older (its run end).
std::optional<TimelineRowPatch> patchTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                                  const QDate &today, const QList<TimelineRow> &current, int maxRows)
{
    const qsizetype messageCount = messages.size();
    const qsizetype rowCount = current.size();
    const qsizetype shorter = std::min(messageCount, rowCount);
    qsizetype front = 0;
    // Compares with the source and not the shown message, whose sender name may come from the
    // contacts.
    while (front < shorter && *current[front].source == messages[front])
        ++front;
    qsizetype back = 0;
    // The limit keeps the two runs from overlapping. When [A] becomes [A, A], front is 1 and back
    // must stay 0; counting the row twice would give 1 - 1 - 1 = -1 changed rows.
    while (back < shorter - front && *current[rowCount - 1 - back].source == messages[messageCount - 1 - back])
        ++back;
    const qsizetype changedRows = rowCount - front - back;
    const qsizetype changedMessages = messageCount - front - back;
    if (changedRows == 0 && changedMessages == 0)
        return TimelineRowPatch{};
    // Everything between the first and the last difference counts: changes at rows 0 and 40 make a
    // run of 41. The larger side is tested, so a long removal is refused like a long insertion.
    if (std::max(changedRows, changedMessages) > maxRows)
        return std::nullopt;

    // The range: the changed run and the unchanged row on each side of it.
    const qsizetype first = front > 0 ? front - 1 : 0;
    const qsizetype olderEdge = back > 0 ? 1 : 0;
    TimelineRowPatch patch;
    patch.first = int(first);
    // When D arrives before C, B, A, front is 0 and back is 3, so first is 0 and count is 0 + 0 +
    // 1 = 1: the row of C is replaced by D and C. When B alone changes in C, B, A, front and back
    // are 1 and count is 1 + 1 + 1 = 3.
    patch.count = int(changedRows + (front - first) + olderEdge);
    patch.rows.reserve(changedMessages + (front - first) + olderEdge);
    if (front > first)
        patch.rows.append(current[first]);
    // Only the old rows of the changed run are offered for reuse; the two edge rows are copied
    // whole from `current`.
    const MessageFacts facts(std::span(current.constData() + front, size_t(changedRows)), inputs);
    for (qsizetype i = front; i < front + changedMessages; ++i)
        patch.rows.append(facts.rowOf(messages[i]));
    if (olderEdge)
        patch.rows.append(current[rowCount - back]);

    // The rows just outside the range are the unchanged neighbours of its ends.
    const TimelineRow *newerOutside = first > 0 ? &current[first - 1] : nullptr;
    // These two rows are read and not replaced. With one unchanged row at the back, that row is
    // the edge itself and nothing lies beyond it.
    const TimelineRow *olderOutside = back > olderEdge ? &current[rowCount - back + olderEdge] : nullptr;
    const qsizetype count = patch.rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        const TimelineRow *older = i + 1 < count ? &patch.rows[i + 1] : olderOutside;
        const TimelineRow *newer = i > 0 ? &patch.rows[i - 1] : newerOutside;
        // Runs over the copied edge rows too, since their divider or run flags may follow from the
        // new neighbour. The copies in `current` stay as they were.
        placeRow(patch.rows[i], older, newer, inputs, today);
    }
    return patch;
}

} // namespace lanmere
