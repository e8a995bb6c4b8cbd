#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "core/utils/scheduler.h"

namespace lanmere {

class WebSocketService;

// The user's own typing notices: one start per burst of changes, a stop 8 s after the last
// change, at once when the text empties, and on a send or on leaving (stop()). Nothing goes
// out while the page has no socket service.
class ChatTypingNotice
{
public:
    static constexpr Scheduler::Duration kIdleStop{8000};
    using Socket = std::function<std::shared_ptr<WebSocketService>()>;

    ChatTypingNotice(Scheduler &scheduler, QString chatId, Socket socket);

    // Every change of the composer's text or cursor.
    void onInputChanged(const QString &text);
    void stop();
    bool isTyping() const { return m_isTyping; }

private:
    void send(bool typing);

    QString m_chatId;
    Socket m_socket;
    SingleTimer m_typingTimer;
    bool m_isTyping = false;
};

} // namespace lanmere
