/*
 * Writes a new chat into two shared providers, details first and id second.
 */
#include "features/chat/widgets/create_sheets/created_chat_selection.h"

#include <memory>

#include "core/state/provider_container.h"
#include "features/chat/providers/chat_provider.h"
#include "features/home/pages/desktop_selection_providers.h"

namespace lanmere {

void selectCreatedChat(ProviderContainer &container, const ChatItem &chat, ChatType type)
{
    // Set before the id, so code reacting to the new id already finds the matching details.
    container.read(selectedChatInfoProvider)
        ->setState(std::make_shared<const SelectedChatInfo>(SelectedChatInfo{chat.id, chat.name, chat.avatar, type}));
    container.read(selectedChatIdProvider)->setState(chat.id);
}

} // namespace lanmere
