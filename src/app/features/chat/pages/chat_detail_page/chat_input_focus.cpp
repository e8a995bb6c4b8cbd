/*
 * Tracks whether the composer's field has focus and turns scrolling of the message list into
 * requests to give it up, at once or after a delay.
 */
#include "features/chat/pages/chat_detail_page/chat_input_focus.h"

namespace lanmere {

ChatInputFocus::ChatInputFocus(Scheduler &scheduler, std::function<bool()> mounted, QObject *parent)
    : QObject(parent), m_mounted(std::move(mounted)), _scrollUnfocusTimer(scheduler)
{
}

void ChatInputFocus::setHasFocus(bool focused)
{
    if (focused == m_hasFocus)
        return;
    m_hasFocus = focused;
    Q_EMIT hasFocusChanged();
}

void ChatInputFocus::requestFocus()
{
    Q_EMIT focusRequested();
}

void ChatInputFocus::unfocus()
{
    if (!m_hasFocus)
        return;
    // The flag drops before the request goes out, so the field reporting its loss through
    // setHasFocus changes nothing more.
    setHasFocus(false);
    Q_EMIT unfocusRequested();
}

void ChatInputFocus::onScrollStarted()
{
    unfocus();
}

void ChatInputFocus::onScrolled()
{
    if (!m_hasFocus)
        return;
    // Focus and page are tested again when the timer fires, since either may have gone during the
    // wait.
    _scrollUnfocusTimer.start(kScrollUnfocusDelay, [this] {
        if (m_hasFocus && m_mounted())
            unfocus();
    });
}

} // namespace lanmere
