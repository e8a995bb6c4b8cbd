#include "features/chat/providers/message_list_model.h"

#include <chrono>

#include <QHash>
#include <QSet>

#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/timeline_display.h"

namespace lanmere {

namespace {

QDate localToday()
{
    return timeline_display::localDate(Timestamp::now());
}

// The ids of `rows` that `held` holds with another kind.
QSet<QString> kindChanges(const QList<TimelineRow> &held, const QList<TimelineRow> &rows)
{
    QHash<QString, TimelineKind::Kind> kinds;
    kinds.reserve(held.size());
    for (const TimelineRow &row : held)
        kinds.insert(row.message->id, row.kind);
    QSet<QString> ids;
    for (const TimelineRow &row : rows) {
        const auto found = kinds.constFind(row.message->id);
        if (found != kinds.cend() && *found != row.kind)
            ids.insert(row.message->id);
    }
    return ids;
}

} // namespace

// The row goes to its delegate whole, as one typed value; the kind picks the delegate, and the
// message id keys the row.
QList<MessageListModel::Role> MessageListModel::rowRoles()
{
    return {
        {"messageId", [](const TimelineRow &row) { return QVariant(row.message->id); }},
        {"row", [](const TimelineRow &row) { return QVariant::fromValue(row); }},
        {"kind", [](const TimelineRow &row) { return QVariant(int(row.kind)); }},
    };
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
    moveTo(deriveRows());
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
        if (patch && kindChanges(items().mid(patch->first, patch->count), patch->rows).isEmpty()) {
            replaceRange(patch->first, patch->count, std::move(patch->rows));
            return;
        }
    }
    rebuildNow();
}

// A view keeps a row's delegate while its key stays, and the delegate is chosen by the kind
// only when it is made: a row whose kind changes (a recall, an edit down to one emoji) goes
// out and comes back in to get the delegate of its new kind.
void MessageListModel::moveTo(QList<TimelineRow> rows)
{
    const QSet<QString> rekinded = kindChanges(items(), rows);
    if (!rekinded.isEmpty()) {
        QList<TimelineRow> kept = rows;
        kept.removeIf([&rekinded](const TimelineRow &row) { return rekinded.contains(row.message->id); });
        setItems(std::move(kept));
    }
    setItems(std::move(rows));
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
