/*
 * Ties the realtime socket to the session, so that signing in or out drives the connection. The
 * factory builds the socket on the platform's connectivity and lifecycle, starts it when a token
 * is already there, then listens for session changes. Control runs one way, from the session
 * source to the socket.
 */
#include "websocket_service_provider.h"

#include "core/platform/platform.h"
#include "core/services/api/auth_socket_session.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<SocketSessionSource> socketSessionSourceProvider{"socketSessionSource", &AuthSocketSession::fromContainer};

const Provider<WebSocketService> webSocketServiceProvider{"webSocketService", [](ProviderContainer &container) {
    auto service = std::make_shared<WebSocketService>(Platform::connectivity(), Platform::appLifecycle());
    WebSocketService *socket = service.get();
    const std::shared_ptr<SocketSessionSource> session = container.read(socketSessionSourceProvider);

    if (const SocketSession now = session->current(); now.hasToken()) {
        // Queued, so the connect starts from the event loop after this factory has returned. The
        // token is captured by value because `now` ends with the if statement.
        QMetaObject::invokeMethod(socket, [socket, token = *now.token] { socket->connect(token); },
                                  Qt::QueuedConnection);
    }
    QObject::connect(session.get(), &SocketSessionSource::changed, socket,
                     [socket](const SocketSession &previous, const SocketSession &next) {
                         // Reconnecting counts as not connected here, so a new token starts a
                         // connect at once. A token that changes while the socket is Connected or
                         // Connecting does nothing.
                         const WSConnectionState state = socket->state();
                         if (next.hasToken() && state != WSConnectionState::Connected
                             && state != WSConnectionState::Connecting) {
                             socket->connect(*next.token);
                         } else if (previous.authenticated && !next.authenticated) {
                             socket->disconnect(true);
                         }
                     });
    return service;
}};

} // namespace lanmere
