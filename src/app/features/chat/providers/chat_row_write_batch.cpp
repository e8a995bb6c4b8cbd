/*
 * Gathers rows by id, a repeated id overwriting its row in place, and starts a zero-delay timer
 * whose flush stores them all in one call.
 */
#include "features/chat/providers/chat_row_write_batch.h"

#include <utility>

#include "features/chat/providers/chat_list_store.h"

namespace lanmere {

void ChatRowWriteBatch::enqueue(const ChatItem &item)
{
    if (const auto found = m_positions.constFind(item.id); found != m_positions.cend()) {
        m_rows[*found] = item;
        return;
    }
    m_positions.insert(item.id, m_rows.size());
    m_rows.append(item);
    if (!m_flush.isActive())
        m_flush.start(Scheduler::Duration::zero(), [this] { flush(); });
}

void ChatRowWriteBatch::cancel()
{
    m_flush.cancel();
    m_rows.clear();
    m_positions.clear();
}

void ChatRowWriteBatch::flush()
{
    // Rows and positions must empty together, or an old index would point outside the new list.
    const QList<ChatItem> rows = std::exchange(m_rows, {});
    m_positions.clear();
    chat_list::storeChatItems(rows, false);
}

} // namespace lanmere
