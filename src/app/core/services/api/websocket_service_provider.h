#pragma once

#include "core/services/api/socket_session_source.h"
#include "core/services/api/websocket_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The session the socket follows: the session service's state, as "authenticated with this
// token" (AuthSocketSession). Tests override it.
extern const Provider<SocketSessionSource> socketSessionSourceProvider;

// The container's one socket, kept for the container's life: it opens when the session is
// authenticated with a token (right after the current step when it already is at creation)
// and closes, forgetting its token, queue and chats, when the session leaves that state.
extern const Provider<WebSocketService> webSocketServiceProvider;

} // namespace lanmere
