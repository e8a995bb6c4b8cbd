// After a socket reconnect: the list refreshed, then the messages the first chats missed
// fetched into the local store.

#include "features/chat/providers/chat_list_notifier.h"

#include <QPointer>

#include <exception>

#include "core/services/api/chat_service.h"
#include "core/services/api/message.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/models/message_collection.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere {

namespace {

// The highest seq stored for the chat, 0 without any; throws what the store throws.
std::int64_t highestStoredSeq(Isar &isar, const QString &chatId)
{
    const std::optional<MessageModel> newest =
        isar.messageModels().where().chatIdEqualTo(chatId).sortBySeqDesc().limit(1).findFirst();
    return newest ? newest->seq : 0;
}

} // namespace

QCoro::Task<> ChatListNotifier::onWebSocketReconnectedResume()
{
    const QPointer<ChatListNotifier> self(this);
    QCoro::Task<> refresh = silentRefresh(true);
    co_await std::move(refresh);
    if (!self)
        co_return;
    QCoro::Task<> catchUp = prefetchMissedMessagesAfterReconnect();
    co_await std::move(catchUp);
}

QCoro::Task<> ChatListNotifier::prefetchMissedMessagesAfterReconnect()
{
    if (isDisposed() || !IsarService::instance().hasIsar() || m_prefetchingMissed)
        co_return;
    m_prefetchingMissed = true;
    const QPointer<ChatListNotifier> self(this);
    QCoro::Task<> run = prefetchMissedMessages();
    co_await std::move(run);
    if (self)
        m_prefetchingMissed = false;
}

QCoro::Task<> ChatListNotifier::prefetchMissedMessages()
{
    const QString userId = getCurrentUserId().value_or(QString());
    if (userId.isEmpty())
        co_return;
    const QList<ChatItem> chats = state().allChats().mid(0, kCatchUpChatLimit);
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    Scheduler &scheduler = m_scheduler;
    for (const ChatItem &chat : chats) {
        if (!self || isDisposed())
            co_return;
        bool pause = true;
        try {
            Isar *isar = IsarService::instance().tryIsar();
            if (!isar)
                co_return;
            QCoro::Task<ApiResponse<QList<Message>>> request =
                chatService->syncMessages(chat.id, highestStoredSeq(*isar, chat.id));
            const ApiResponse<QList<Message>> reply = co_await std::move(request);
            if (!self || isDisposed())
                co_return;
            // A failed request carries an empty list; a reply that did not read carries none.
            const bool brought = reply.isSuccess() && reply.data() && !reply.data()->isEmpty();
            pause = brought || !reply.data();
            if (brought) {
                QList<MessageItem> items;
                items.reserve(reply.data()->size());
                for (const Message &message : *reply.data())
                    items.append(MessageItem::fromApiMessage(message, userId));
                persistMessageItemsToIsarCache(items);
            }
        } catch (const std::exception &) {
            // This chat is skipped; the next one still catches up.
        }
        if (pause)
            co_await sleepFor(scheduler, kCatchUpPause);
    }
}

} // namespace lanmere
