#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/utils/scheduler.h"

namespace lanmere {

class WebSocketService;

// Announcement events of one chat pushed by the socket ("chat_announcement", its "_updated"
// and "_deleted"), coalesced: a burst of them asks for one refresh 500 ms after the last.
// Frames of other chats, and frames without a "chat_id", ask for nothing. Going away removes
// the three handlers and the pending refresh.
class AnnouncementLiveRefresh final : public QObject
{
    Q_OBJECT
public:
    static constexpr Scheduler::Duration kDebounce{500};
    static const QStringList kFrameTypes;

    // Without a socket it listens to nothing.
    AnnouncementLiveRefresh(std::shared_ptr<WebSocketService> socket, QString chatId, Scheduler &scheduler,
                            QObject *parent = nullptr);
    ~AnnouncementLiveRefresh() override;

Q_SIGNALS:
    void refreshRequested();

private:
    std::shared_ptr<WebSocketService> m_socket;
    QString m_chatId;
    SingleTimer m_timer;
    QStringList m_handlerIds;
};

} // namespace lanmere
