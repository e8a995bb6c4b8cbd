#pragma once

#include "core/services/api/chat_type.h"

namespace lanmere {

class ProviderContainer;
struct ChatItem;

// Makes a chat just created the desktop shell's selected conversation; the right-hand panel
// is left as it is and no page is pushed.
void selectCreatedChat(ProviderContainer &container, const ChatItem &chat, ChatType type);

} // namespace lanmere
