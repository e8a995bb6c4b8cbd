/*
 * Registers one socket handler per announcement frame type, drops frames of other chats and turns
 * the rest into refreshRequested through one shared timer. The handler ids gathered in the
 * constructor are what the destructor hands back to the socket.
 */
#include "features/chat/pages/group_profile_page/group_announcements/announcement_live_refresh.h"

#include <QPointer>

#include <boost/json/object.hpp>

#include "core/services/api/websocket_service.h"
#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

const QStringList AnnouncementLiveRefresh::kFrameTypes{QStringLiteral("chat_announcement"),
                                                       QStringLiteral("chat_announcement_updated"),
                                                       QStringLiteral("chat_announcement_deleted")};

AnnouncementLiveRefresh::AnnouncementLiveRefresh(std::shared_ptr<WebSocketService> socket, QString chatId,
                                                 Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_socket(std::move(socket)), m_chatId(std::move(chatId)), m_timer(scheduler)
{
    if (!m_socket)
        return;
    // The socket is shared and may outlive this object, so the handlers hold a guarded pointer
    // instead of a bare this.
    QPointer<AnnouncementLiveRefresh> self(this);
    for (const QString &type : kFrameTypes) {
        m_handlerIds.append(m_socket->registerHandler(type, [self](const boost::json::object &frame) {
            if (!self)
                return;
            // Compared as text: a numeric 42 is the chat "42".
            const std::optional<QString> chatId = SocketFrameFields(frame).any("chat_id");
            if (!chatId || *chatId != self->m_chatId)
                return;
            // All frame types share this timer: matching frames at 0 ms and 300 ms give one
            // signal, at 800 ms.
            self->m_timer.start(kDebounce, [self] {
                if (self)
                    Q_EMIT self->refreshRequested();
            });
        }));
    }
}

AnnouncementLiveRefresh::~AnnouncementLiveRefresh()
{
    m_timer.cancel();
    if (m_socket) {
        for (const QString &id : m_handlerIds)
            m_socket->unregisterHandler(id);
    }
}

} // namespace lanmere
