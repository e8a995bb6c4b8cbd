#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/contacts/providers/friend_request_state.h"

namespace lanmere {

class ApiClient;
class ProviderContainer;
class WebSocketService;

// The signed-in user's friend requests: loaded from "/contact/requests", reloaded whenever
// the socket announces a request, answered through accept and reject.
class FriendRequestNotifier : public Notifier<FriendRequestState>
{
public:
    // Reads the socket through the container and registers the "friend_request" handler.
    FriendRequestNotifier(ProviderContainer &container, std::shared_ptr<ApiClient> apiClient);

    // The guarded reload: while one is under way a call returns at once. A failure keeps
    // the requests and sets the server's message (or "获取好友申请失败").
    QCoro::Task<> load();
    // Answers a request; on success the requests and (forced) the contact list are reloaded
    // before it ends. Nothing on success, else the text to show.
    QCoro::Task<std::optional<QString>> accept(QString requestId);
    QCoro::Task<std::optional<QString>> reject(QString requestId);

    void dispose() override;

private:
    QCoro::Task<std::optional<QString>> handle(QString requestId, QString action);

    ProviderContainer &m_container;
    std::shared_ptr<ApiClient> m_apiClient;
    std::shared_ptr<WebSocketService> m_webSocketService;
    std::optional<QString> m_requestHandlerId;
};

// Kept for the container's life; rebuilt (the old one disposed) with the REST client.
extern const Provider<FriendRequestNotifier> friendRequestProvider;

} // namespace lanmere
