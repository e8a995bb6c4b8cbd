#pragma once

#include "core/services/api/chat_service.h"
#include "core/state/provider.h"

namespace lanmere {

// The chat service over the shared REST client, the encryption service and the settings
// service; rebuilt when any of them, or the socket service, is rebuilt.
extern const Provider<ChatService> chatServiceProvider;

} // namespace lanmere
