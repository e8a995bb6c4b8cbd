#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "core/utils/scheduler.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

// The chat list's deferred row writes: every row queued within one event-loop pass goes to
// the store in one write transaction right after it, the last copy of an id winning. A burst
// of pushed messages then costs one commit instead of one per row.
class ChatRowWriteBatch
{
public:
    explicit ChatRowWriteBatch(Scheduler &scheduler) : m_flush(scheduler) {}

    void enqueue(const ChatItem &item);
    // Forgets the queued rows unwritten.
    void cancel();
    qsizetype pendingCount() const { return m_rows.size(); }

private:
    void flush();

    SingleTimer m_flush;
    QList<ChatItem> m_rows; // in first-queued order
    QHash<QString, qsizetype> m_positions;
};

} // namespace lanmere
