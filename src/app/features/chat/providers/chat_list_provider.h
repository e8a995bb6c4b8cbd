#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

// The application's one chat list. It depends on the signed-in user's uuid: another uuid
// (sign-in, sign-out, another account) disposes it and builds a new, empty one.
extern const Provider<ChatListNotifier> chatListProvider;

// Whether the conversation list is in multi-select mode; kept for the container's life.
extern const Provider<Notifier<bool>> chatEditModeProvider;

} // namespace lanmere
