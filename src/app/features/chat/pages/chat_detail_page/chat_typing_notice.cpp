/*
 * Turns composer changes into start and stop notices, with m_isTyping remembering which was last
 * due so that neither is repeated.
 */
#include "features/chat/pages/chat_detail_page/chat_typing_notice.h"

#include "core/services/api/websocket_service.h"

namespace lanmere {

ChatTypingNotice::ChatTypingNotice(Scheduler &scheduler, QString chatId, Socket socket)
    : m_chatId(std::move(chatId)), m_socket(std::move(socket)), m_typingTimer(scheduler)
{
}

void ChatTypingNotice::onInputChanged(const QString &text)
{
    if (text.isEmpty()) {
        if (m_isTyping) {
            m_isTyping = false;
            send(false);
        }
        m_typingTimer.cancel();
        return;
    }
    if (!m_isTyping) {
        m_isTyping = true;
        send(true);
    }
    // Restarted by each change with text. Typing at 0 s and again at 5 s sends one start, and the
    // stop follows at 13 s.
    m_typingTimer.start(kIdleStop, [this] {
        if (m_isTyping && m_socket()) {
            m_isTyping = false;
            send(false);
        }
    });
}

void ChatTypingNotice::stop()
{
    if (!m_isTyping)
        return;
    m_isTyping = false;
    m_typingTimer.cancel();
    // Only reached after a start, so leaving an idle composer sends nothing.
    send(false);
}

void ChatTypingNotice::send(bool typing)
{
    if (const std::shared_ptr<WebSocketService> socket = m_socket())
        socket->sendTyping(m_chatId, typing);
}

} // namespace lanmere
