#include "features/chat/providers/message_list_model.h"

#include <chrono>

#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/timeline_display.h"

namespace lanmere {

namespace {

QDate localToday()
{
    return timeline_display::localDate(Timestamp::now());
}

QVariant text(const std::optional<QString> &value)
{
    return QVariant(value.value_or(QString()));
}

} // namespace

QList<MessageListModel::Role> MessageListModel::rowRoles()
{
    const auto reply = [](QString chat::ReplyInfo::*field) {
        return [field](const TimelineRow &row) {
            return QVariant(row.message->replyTo ? (*row.message->replyTo).*field : QString());
        };
    };
    QList<Role> roles{
        {"messageId", [](const TimelineRow &row) { return QVariant(row.message->id); }},
        {"dividerText", [](const TimelineRow &row) { return QVariant(row.dividerText); }},
        {"isFirstInGroup", [](const TimelineRow &row) { return QVariant(row.isFirstInGroup); }},
        {"isLastInGroup", [](const TimelineRow &row) { return QVariant(row.isLastInGroup); }},
        {"lineText", [](const TimelineRow &row) { return QVariant(row.lineText); }},
        {"isHighlighted", [](const TimelineRow &row) { return QVariant(row.isHighlighted); }},
        {"isSelected", [](const TimelineRow &row) { return QVariant(row.isSelected); }},
        {"selectionMode", [](const TimelineRow &row) { return QVariant(row.selectionMode); }},
        {"showSenderName", [](const TimelineRow &row) { return QVariant(row.showSenderName); }},
        {"avatarTapEnabled", [](const TimelineRow &row) { return QVariant(row.avatarTapEnabled); }},
        {"isGroup", [](const TimelineRow &row) { return QVariant(row.isGroup); }},
        {"timeText", [](const TimelineRow &row) { return QVariant(row.timeText); }},
        {"senderId", [](const TimelineRow &row) { return QVariant(row.message->senderId); }},
        {"senderName", [](const TimelineRow &row) { return QVariant(row.message->senderName); }},
        {"senderAvatar", [](const TimelineRow &row) { return text(row.message->senderAvatar); }},
        {"senderNicknameColor", [](const TimelineRow &row) { return text(row.message->senderNicknameColor); }},
        {"senderEmojiAvatar", [](const TimelineRow &row) { return text(row.message->senderEmojiAvatar); }},
        {"messageType", [](const TimelineRow &row) { return QVariant(messageItemTypeName(row.message->type)); }},
        {"content", [](const TimelineRow &row) { return QVariant(row.message->content); }},
        {"isOutgoing", [](const TimelineRow &row) { return QVariant(row.message->isOutgoing); }},
        {"status", [](const TimelineRow &row) { return QVariant(messageStatusName(row.message->status)); }},
        {"isEdited", [](const TimelineRow &row) { return QVariant(row.message->isEdited); }},
        {"hasReply", [](const TimelineRow &row) { return QVariant(row.message->replyTo.has_value()); }},
        {"replyMessageId", reply(&chat::ReplyInfo::messageId)},
        {"replySenderName", reply(&chat::ReplyInfo::senderName)},
        {"replyContent", reply(&chat::ReplyInfo::content)},
    };
    for (const char *key : {"body", "previewText", "palette", "statusIcon", "pureEmoji", "textRuns", "reactions", "senderColor"}) {
        const QString name = QString::fromLatin1(key);
        roles.append({key, [name](const TimelineRow &row) { return row.bubble.value(name); }});
    }
    return roles;
}

MessageListModel::MessageListModel(MessageListNotifier &notifier, QObject *parent)
    : DiffListModel<TimelineRow>([](const TimelineRow &row) { return row.message->id; }, rowRoles(), parent),
      m_notifier(&notifier),
      m_today(localToday())
{
    m_inputs.currentUserId = notifier.currentUserId();
    setItems(deriveRows());
    QObject::connect(&notifier, &NotifierBase::stateChanged, this, [this] { scheduleRebuild(); });
    followMidnight();
}

void MessageListModel::setInputs(TimelineInputs inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = std::move(inputs);
    m_rebuildDue = true;
    scheduleRebuild();
}

int MessageListModel::rowOf(const QString &messageId) const
{
    return rowOfId(messageId);
}

void MessageListModel::rebuildNow()
{
    m_rebuildDue = false;
    setItems(deriveRows());
}

void MessageListModel::rebuildByReset()
{
    m_rebuildDue = false;
    resetItems(deriveRows());
}

void MessageListModel::applyScheduled()
{
    if (m_notifier && !m_rebuildDue) {
        std::optional<TimelineRowPatch> patch =
            patchTimelineRows(m_notifier->state(), m_inputs, m_today, items(), kMaxPatchedRows);
        if (patch) {
            replaceRange(patch->first, patch->count, std::move(patch->rows));
            return;
        }
    }
    rebuildNow();
}

QList<TimelineRow> MessageListModel::deriveRows() const
{
    if (!m_notifier)
        return items();
    return buildTimelineRows(m_notifier->state(), m_inputs, m_today, items());
}

void MessageListModel::scheduleRebuild()
{
    scheduleApply();
}

// One timer, due at the next local midnight (found by the calendar, so a clock change that
// day still lands on midnight), then at the one after.
void MessageListModel::followMidnight()
{
    const QDate tomorrow = m_today.addDays(1);
    const std::optional<Timestamp> midnight =
        Timestamp::fromLocal(CivilTime{tomorrow.year(), tomorrow.month(), tomorrow.day()});
    if (!midnight)
        return;
    const auto delay = std::chrono::ceil<Scheduler::Duration>(*midnight - Timestamp::now());
    m_midnight.start(delay, [this] {
        m_today = localToday();
        m_rebuildDue = true;
        scheduleRebuild();
        followMidnight();
    });
}

} // namespace lanmere
