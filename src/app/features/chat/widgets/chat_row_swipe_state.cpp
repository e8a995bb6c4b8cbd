/*
 * Turns a row's drags and button presses into a resting state and a slide target. Gestures set the
 * state at once through setResting and ask the view for the movement through slideTo; the view
 * then writes the moving offset back through setOffset. keep and restore carry the resting state
 * to and from the shared store when the chat or the store changes, on completion and on
 * destruction.
 */
#include "features/chat/widgets/chat_row_swipe_state.h"

#include <algorithm>

#include "core/platform/haptics.h"

namespace lanmere {

ChatRowSwipeState::ChatRowSwipeState(QObject *parent) : QObject(parent) {}

ChatRowSwipeState::~ChatRowSwipeState()
{
    keep();
}

void ChatRowSwipeState::setStore(ChatRowSwipeStates *store)
{
    if (store == m_store)
        return;
    // Must run before m_store changes, so that the old store receives the state.
    keep();
    m_store = store;
    restore();
    Q_EMIT storeChanged();
}

void ChatRowSwipeState::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    // The row now shows another chat: this one's swipe is put away, that one's taken out.
    keep();
    m_chatId = chatId;
    restore();
    Q_EMIT chatIdChanged();
}

void ChatRowSwipeState::componentComplete()
{
    // Until this is set keep and restore do nothing, so the order in which QML assigns store and
    // chatId doesn't matter.
    m_complete = true;
    restore();
}

void ChatRowSwipeState::keep()
{
    if (!m_complete || !m_store || m_chatId.isEmpty())
        return;
    using Resting = ChatRowSwipeStates::Resting;
    m_store->keep(m_chatId, m_confirmingDelete ? Resting::ConfirmingDelete : m_open ? Resting::Open : Resting::Closed);
}

void ChatRowSwipeState::restore()
{
    if (!m_complete || !m_store || m_chatId.isEmpty())
        return;
    // A row gone mid-slide or mid-drag comes back at rest: no view is left to finish either.
    using Resting = ChatRowSwipeStates::Resting;
    const Resting resting = m_store->take(m_chatId);
    // No slide is requested here: a row left open appears at 280 without animating.
    setResting(resting != Resting::Closed, resting == Resting::ConfirmingDelete);
    setOffset(restingOffset());
}

qreal ChatRowSwipeState::restingOffset() const
{
    // The confirmation is tested first because m_open is true during it as well.
    return m_confirmingDelete ? kConfirmWidth : m_open ? kStripWidth : 0;
}

void ChatRowSwipeState::setOffset(qreal offset)
{
    offset = std::clamp(offset, qreal(0), kStripWidth);
    // qFuzzyCompare is unreliable when one value is 0, hence the 1 added to both sides.
    if (qFuzzyCompare(offset + 1, m_offset + 1))
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
}

void ChatRowSwipeState::setResting(bool open, bool confirmingDelete)
{
    if (open == m_open && confirmingDelete == m_confirmingDelete)
        return;
    m_open = open;
    m_confirmingDelete = confirmingDelete;
    Q_EMIT restingChanged();
}

void ChatRowSwipeState::slideTo(qreal target)
{
    Q_EMIT slideRequested(target);
}

void ChatRowSwipeState::dragBy(qreal dx)
{
    if (m_confirmingDelete)
        return;
    // Left is negative: offset 100 and dx -50 give 150, which endDrag then opens.
    setOffset(m_offset - dx);
}

void ChatRowSwipeState::endDrag()
{
    if (m_confirmingDelete)
        return;
    if (m_offset > kOpenThreshold) {
        setResting(true, false);
        slideTo(kStripWidth);
    } else {
        close();
    }
}

bool ChatRowSwipeState::tap()
{
    if (m_open || m_confirmingDelete) {
        close();
        return false;
    }
    Haptics::system().selectionClick();
    return true;
}

void ChatRowSwipeState::longPress()
{
    Haptics::system().heavyImpact();
}

void ChatRowSwipeState::runAction()
{
    Haptics::system().mediumImpact();
    close();
}

void ChatRowSwipeState::showDeleteConfirmation()
{
    Haptics::system().mediumImpact();
    // An open state too, also when the button was caught on a strip that was still closing.
    setResting(true, true);
    slideTo(kConfirmWidth);
}

void ChatRowSwipeState::confirmDelete()
{
    Haptics::system().heavyImpact();
    close();
}

void ChatRowSwipeState::close()
{
    setResting(false, false);
    slideTo(0);
}

} // namespace lanmere
