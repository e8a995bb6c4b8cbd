// The message list's sends: optimistic items, media uploads, status steps and the local
// wallet items.

#include "features/chat/providers/message_list_notifier.h"

namespace lanmere {

void MessageListNotifier::markQueuedMessageFailed(const QString &messageId)
{
    updateMessageStatus(messageId);
}

void MessageListNotifier::updateMessageStatus(const QString &localId)
{
    QList<MessageItem> items = state();
    QList<MessageItem> changed;
    for (MessageItem &item : items) {
        if (item.id == localId) {
            item.status = MessageStatus::Failed;
            changed.append(item);
        }
    }
    if (changed.isEmpty())
        return;
    setState(std::move(items));
    saveMessagesToLocal(changed);
}

} // namespace lanmere
