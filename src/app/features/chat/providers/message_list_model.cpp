#include "features/chat/providers/message_list_model.h"

#include <algorithm>
#include <chrono>
#include <span>

#include <QHash>
#include <QSet>

#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/timeline_dividers.h"
#include "features/chat/providers/timeline_display.h"

namespace lanmere {

namespace {

QDate localToday()
{
    return timeline_display::localDate(Timestamp::now());
}

// The keys of `rows` that `held` holds with another kind.
QSet<QString> kindChanges(const QList<TimelineRow> &held, const QList<TimelineRow> &rows)
{
    QHash<QString, TimelineKind::Kind> kinds;
    kinds.reserve(held.size());
    for (const TimelineRow &row : held)
        kinds.insert(row.key(), row.kind);
    QSet<QString> keys;
    for (const TimelineRow &row : rows) {
        const QString key = row.key();
        const auto found = kinds.constFind(key);
        if (found != kinds.cend() && *found != row.kind)
            keys.insert(key);
    }
    return keys;
}

// `list`'s items [first, first + count) become `rows`, the others staying where they are.
void splice(QList<TimelineRow> &list, qsizetype first, qsizetype count, QList<TimelineRow> rows)
{
    const qsizetype kept = std::min(count, rows.size());
    for (qsizetype i = 0; i < kept; ++i)
        list[first + i] = std::move(rows[i]);
    if (rows.size() > count) {
        list.insert(first + kept, rows.size() - count, TimelineRow{});
        for (qsizetype i = kept; i < rows.size(); ++i)
            list[first + i] = std::move(rows[i]);
    } else {
        list.remove(first + kept, count - kept);
    }
}

} // namespace

// The row goes to its delegate whole, as one typed value; the kind picks the delegate, and the
// message id (a divider's day) keys the row.
QList<MessageListModel::Role> MessageListModel::rowRoles()
{
    return {
        {"messageId", [](const TimelineRow &row) { return QVariant(row.messageId()); }},
        {"row", [](const TimelineRow &row) { return QVariant::fromValue(row); }},
        {"kind", [](const TimelineRow &row) { return QVariant(int(row.kind)); }},
    };
}

MessageListModel::MessageListModel(MessageListNotifier &notifier, QObject *parent)
    : DiffListModel<TimelineRow>([](const TimelineRow &row) { return row.key(); }, rowRoles(), parent),
      m_notifier(&notifier),
      m_today(localToday())
{
    m_inputs.currentUserId = notifier.currentUserId();
    show(deriveRows(), false);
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
    show(deriveRows(), false);
}

void MessageListModel::rebuildByReset()
{
    m_rebuildDue = false;
    show(deriveRows(), true);
}

void MessageListModel::applyScheduled()
{
    if (m_notifier && !m_rebuildDue) {
        std::optional<TimelineRowPatch> patch =
            patchTimelineRows(m_notifier->state(), m_inputs, m_today, m_messageRows, kMaxPatchedRows);
        if (patch && showPatch(std::move(*patch)))
            return;
    }
    rebuildNow();
}

void MessageListModel::show(QList<TimelineRow> messageRows, bool byReset)
{
    QList<TimelineRow> rows =
        withDividers(std::span(messageRows.constData(), size_t(messageRows.size())), m_inputs.firstUnreadMessageId);
    m_messageRows = std::move(messageRows);
    if (byReset)
        resetItems(std::move(rows));
    else
        moveTo(std::move(rows));
}

// The dividers of the patched messages are derived with them: a day's divider follows the
// day's oldest message, which the patch holds whenever that changes.
bool MessageListModel::showPatch(TimelineRowPatch patch)
{
    const QString &unread = m_inputs.firstUnreadMessageId;
    const int first = shownRowOf(patch.first);
    int count = 0;
    for (int i = patch.first; i < patch.first + patch.count; ++i)
        count += 1 + dividersAbove(m_messageRows[i], unread);
    QList<TimelineRow> rows = withDividers(std::span(patch.rows.constData(), size_t(patch.rows.size())), unread);
    if (!kindChanges(items().mid(first, count), rows).isEmpty())
        return false;
    splice(m_messageRows, patch.first, patch.count, std::move(patch.rows));
    replaceRange(first, count, std::move(rows));
    return true;
}

int MessageListModel::shownRowOf(int messageRow) const
{
    int row = messageRow;
    for (int i = 0; i < messageRow; ++i)
        row += dividersAbove(m_messageRows[i], m_inputs.firstUnreadMessageId);
    return row;
}

// A view keeps a row's delegate while its key stays, and the delegate is chosen by the kind
// only when it is made: a row whose kind changes (a recall, an edit down to one emoji) goes
// out and comes back in to get the delegate of its new kind.
void MessageListModel::moveTo(QList<TimelineRow> rows)
{
    const QSet<QString> rekinded = kindChanges(items(), rows);
    if (!rekinded.isEmpty()) {
        QList<TimelineRow> kept = rows;
        kept.removeIf([&rekinded](const TimelineRow &row) { return rekinded.contains(row.key()); });
        setItems(std::move(kept));
    }
    setItems(std::move(rows));
}

QList<TimelineRow> MessageListModel::deriveRows() const
{
    if (!m_notifier)
        return m_messageRows;
    return buildTimelineRows(m_notifier->state(), m_inputs, m_today, m_messageRows);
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
