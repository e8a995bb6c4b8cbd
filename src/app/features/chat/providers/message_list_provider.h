#pragma once

#include <QString>

#include "core/state/provider.h"
#include "features/chat/providers/message_list_notifier.h"

namespace lanmere {

// The message list of one chat, keyed by chat id. It lives 30 s after its last watcher left
// and is built again, empty, for another signed-in user.
extern const ProviderFamily<MessageListNotifier, QString> messageListProvider;

} // namespace lanmere
