/*
 * Moves resting states in and out of a hash by chat id; take also removes the entry, so a state is
 * restored once.
 */
#include "features/chat/widgets/chat_row_swipe_states.h"

namespace lanmere {

void ChatRowSwipeStates::keep(const QString &chatId, Resting resting)
{
    if (resting == Resting::Closed)
        m_resting.remove(chatId);
    else
        m_resting.insert(chatId, resting);
}

ChatRowSwipeStates::Resting ChatRowSwipeStates::take(const QString &chatId)
{
    return m_resting.take(chatId); // a default-made Resting is Closed
}

} // namespace lanmere
