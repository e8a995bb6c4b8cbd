#include "bootstrap/offline_message_queue_binding.h"

#include <exception>

#include "bootstrap/offline_message_sender.h"
#include "core/services/offline_message_queue.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere {

QCoro::Task<> markQueuedOfflineMessageFailed(ProviderContainer &container, OfflineMessage message)
{
    try {
        const auto member = messageListProvider(message.chatId);
        if (container.contains(member))
            container.read(member)->markQueuedMessageFailed(message.id);
    } catch (const std::exception &) {
        // The list catches up on its next load.
    }
    message_list::markStoredMessageFailed(message.id);
    co_return;
}

void bindOfflineMessageQueue(ProviderContainer &container, OfflineMessageQueue &queue)
{
    queue.setMessageSender(offlineMessageSender(container));
    queue.setOnPermanentFailure(
        [&container](OfflineMessage message) { return markQueuedOfflineMessageFailed(container, std::move(message)); });
    queue.processQueue();
}

} // namespace lanmere
