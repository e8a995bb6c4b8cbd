#pragma once

#include <QPointer>

#include "core/state/diff_list_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/timeline_row.h"

namespace lanmere {

class MessageListNotifier;

// The conversation's timeline rows for a list view, newest first: the messages' rows with the
// divider rows (the day's, the unread one) among them. The rows are derived from the chat's
// messages and the conversation's inputs once per event-loop pass after either changed, and
// reach the view as a difference that signals only the roles whose values changed: a new
// message touches its own row and its older neighbour's run, and a divider row comes or goes
// only where a divider does. A change of the messages in one short run (a new message, an
// older page, an edit) derives only that run and its two neighbours; anything larger, new
// inputs or a new day derive every row again. Divider texts follow the local day: the rows
// are derived again at each local midnight.
class MessageListModel : public DiffListModel<TimelineRow>
{
public:
    // The longest run of changed messages derived on its own; a longer one derives every row.
    static constexpr int kMaxPatchedRows = 64;

    explicit MessageListModel(MessageListNotifier &notifier, QObject *parent = nullptr);

    static QList<Role> rowRoles();

    const TimelineInputs &inputs() const { return m_inputs; }
    // Applied with the next pass (nothing when equal).
    void setInputs(TimelineInputs inputs);
    // The row of the message (divider rows counted), or -1.
    int rowOf(const QString &messageId) const;
    QDate today() const { return m_today; }

    // Derives the rows now and moves to them by the difference, or (as a baseline) by a reset.
    void rebuildNow();
    void rebuildByReset();

protected:
    void applyScheduled() override;

private:
    // The messages' rows, without dividers.
    QList<TimelineRow> deriveRows() const;
    // Shows the messages' rows with their dividers, by the difference or by a reset.
    void show(QList<TimelineRow> messageRows, bool byReset);
    // Moves to `rows` by the difference.
    void moveTo(QList<TimelineRow> rows);
    // Shows the patched messages' rows through the difference of their range alone; false
    // (nothing done) when a row there changes its kind.
    bool showPatch(TimelineRowPatch patch);
    // The row of the view showing the message row `messageRow`.
    int shownRowOf(int messageRow) const;
    void scheduleRebuild();
    void followMidnight();

    QPointer<MessageListNotifier> m_notifier;
    // The rows of the messages as the view shows them, without the dividers between them.
    QList<TimelineRow> m_messageRows;
    TimelineInputs m_inputs;
    QDate m_today;
    // The inputs or the day changed since the rows were derived: every row may differ.
    bool m_rebuildDue = false;
    SingleTimer m_midnight;
};

} // namespace lanmere
