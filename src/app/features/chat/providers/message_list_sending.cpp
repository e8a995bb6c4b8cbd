// The message list's sends: optimistic items, texts, locations, images by URL, the status
// steps and the local wallet items. Media uploads are in message_list_media_sending.cpp.

#include "features/chat/providers/message_list_notifier.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <exception>

#include "core/services/api/api_client.h"
#include "core/services/api/api_response.h"
#include "core/services/api/chat_service.h"
#include "core/services/offline_message_queue.h"
#include "features/chat/providers/message_list_merge.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere {

using namespace message_list;

Q_LOGGING_CATEGORY(lcMessageSend, "lanmere.chat.send")

const QString MessageListNotifier::kOwnSenderName = QStringLiteral("我");

namespace {

// Stands in for the server's reason when a text is refused with an empty message.
const QString kSendFailed = QStringLiteral("发送失败，请稍后再试");
// Used when the server refuses a location without giving a reason. kLocationFailed covers the
// other case, where no usable answer came.
const QString kLocationRefused = QStringLiteral("发送位置失败，请稍后再试");
const QString kLocationFailed = QStringLiteral("发送位置失败，请检查网络后重试");
// Serves as the item's content, its location title and the title sent to the server, so the local
// bubble and the request carry the same name.
const QString kMyLocation = QStringLiteral("我的位置");

} // namespace

// An injected queue takes precedence over the shared instance. The list does not check the
// injected one beyond null, so it has to outlive the calls made here.
OfflineMessageQueue &MessageListNotifier::offlineQueue() const
{
    return m_offlineQueue ? *m_offlineQueue : OfflineMessageQueue::instance();
}

// Builds the item that stands in the list until the server answers. Its random id is the key for
// the later steps: the request, the offline queue, updateLocalMessage and updateMessageStatus look
// it up by this id until the server's msgId replaces it.
MessageItem MessageListNotifier::optimisticItem(MessageItemType type, QString content) const
{
    MessageItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.chatId = m_chatId;
    item.senderId = m_currentUserId;
    item.senderName = kOwnSenderName;
    item.isOutgoing = true;
    item.status = MessageStatus::Sending;
    item.type = type;
    item.content = std::move(content);
    // The time comes from the scheduler, the same clock findEchoTarget reads for "now", so the
    // item's age is measured on one clock.
    item.createdAt = Timestamp::fromSchedulerTime(m_scheduler.now());
    return item;
}

// Puts the item at the front because the list runs newest first. Pass write as false to show the
// item without saving it here.
void MessageListNotifier::showOptimistic(const MessageItem &item, bool write)
{
    // Changes are made on a copy and published through setState. Editing the copy detaches it from
    // the QList still held as state.
    QList<MessageItem> items = state();
    items.prepend(item);
    setState(std::move(items));
    if (write)
        saveMessagesToLocal({item});
}

// Sends and settles an item without reporting back: a reply with data confirms the item, and
// anything else, a refusal included, leaves it in the list as failed. That differs from
// settleSend, which removes refused items. The caller must keep the list alive while this runs, as
// sendImageByUrl does with its shared pointer.
QCoro::Task<> MessageListNotifier::completeSend(QString localId, MessageContent content, std::int64_t type,
                                                std::function<void(MessageItem &)> apply)
{
    QCoro::Task<std::optional<ApiResponse<Message>>> send = requestSend(localId, std::move(content), type);
    const std::optional<ApiResponse<Message>> reply = co_await std::move(send);
    if (reply && reply->isSuccess() && reply->data())
        updateLocalMessage(localId, *reply->data(), apply);
    else
        updateMessageStatus(localId);
}

// Turns a thrown std::exception into an empty optional, so callers tell three cases apart: a reply
// with data, a reply with an error code, and no reply at all. The local id travels with the
// request.
QCoro::Task<std::optional<ApiResponse<Message>>> MessageListNotifier::requestSend(QString localId, MessageContent content,
                                                                                std::int64_t type,
                                                                                std::optional<ReplyInfo> replyTo,
                                                                                std::optional<QStringList> mentions)
{
    // The local shared pointer keeps the service alive while the coroutine is suspended.
    const std::shared_ptr<ChatService> chatService = m_chatService;
    try {
        QCoro::Task<ApiResponse<Message>> request
            = chatService->sendMessage(m_chatId, std::move(content), type, localId, std::move(replyTo), std::move(mentions));
        co_return co_await std::move(request);
    } catch (const std::exception &failure) {
        qCWarning(lcMessageSend) << "send failed:" << failure.what();
    }
    co_return std::nullopt;
}

// Returns an error text only when the server refuses the message. Being offline or getting no
// answer returns nothing, because the text then waits in the offline queue.
QCoro::Task<std::optional<QString>> MessageListNotifier::sendTextMessage(QString text, QStringList mentions,
                                                                         std::optional<chat::ReplyInfo> replyTo)
{
    // Keeps the list alive across the co_await, even if its last other owner lets go before the
    // reply arrives.
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Text, text);
    item.replyTo = replyTo;
    const QString localId = item.id;
    showOptimistic(item);

    // The queue entry reuses the optimistic item's id, so markQueuedMessageFailed can later find
    // the bubble by the id the queue knows.
    OfflineMessage queued;
    queued.id = localId;
    queued.chatId = m_chatId;
    queued.type = OfflineMessageType::Text;
    queued.content = text;
    queued.createdAt = Timestamp::fromSchedulerTime(m_scheduler.now());
    // Offline, no request is tried and the item stays in Sending while the queue holds the text.
    if (!offlineQueue().isOnline()) {
        offlineQueue().enqueue(queued);
        co_return std::nullopt;
    }

    MessageContent content;
    content.text = text;
    std::optional<ReplyInfo> wireReply;
    if (replyTo)
        wireReply = ReplyInfo{replyTo->messageId, QString(), replyTo->senderName, replyTo->content};
    // An empty mention list is passed on as absent, not as an empty list.
    std::optional<QStringList> wireMentions;
    if (!mentions.isEmpty())
        wireMentions = mentions;
    QCoro::Task<std::optional<ApiResponse<Message>>> send
        = requestSend(localId, std::move(content), Message::Text, std::move(wireReply), std::move(wireMentions));
    const std::optional<ApiResponse<Message>> reply = co_await std::move(send);
    if (const std::optional<QString> refusal = settleSend(localId, reply))
        co_return refusal->isEmpty() ? kSendFailed : *refusal;
    // A refused text has already returned above, so what reaches the queue here is a send without
    // a usable answer. Its item was marked failed by settleSend.
    if (!(reply && reply->isSuccess() && reply->data()))
        offlineQueue().enqueue(queued);
    co_return std::nullopt;
}

// Unlike a text, a location is not put in the offline queue. The caller therefore gets an error
// text for a lost answer too, and the item stays in the list as failed.
QCoro::Task<std::optional<QString>> MessageListNotifier::sendLocationMessage(QString address, double latitude,
                                                                             double longitude)
{
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Location, kMyLocation);
    item.latitude = latitude;
    item.longitude = longitude;
    item.locationTitle = kMyLocation;
    item.address = address;
    const QString localId = item.id;
    showOptimistic(item);

    MessageContent content;
    content.location = LocationInfo{latitude, longitude, kMyLocation, address};
    QCoro::Task<std::optional<ApiResponse<Message>>> send = requestSend(localId, std::move(content), Message::Location);
    const std::optional<ApiResponse<Message>> reply = co_await std::move(send);
    if (const std::optional<QString> refusal = settleSend(localId, reply))
        co_return refusal->isEmpty() ? kLocationRefused : *refusal;
    // settleSend returns nothing both for a confirmed send and for one without an answer, so the
    // reply has to be checked again to tell them apart.
    if (reply && reply->isSuccess() && reply->data())
        co_return std::nullopt;
    co_return kLocationFailed;
}

// Three outcomes: a success with data confirms the item; a reply with a code above 0 is a refusal
// and removes it; the rest marks it failed. Only a refusal returns a value, and that text may be
// empty, so callers must test the optional first and then supply their own wording.
std::optional<QString> MessageListNotifier::settleSend(const QString &localId,
                                                       const std::optional<ApiResponse<Message>> &reply)
{
    if (reply && reply->isSuccess() && reply->data()) {
        updateLocalMessage(localId, *reply->data());
        return std::nullopt;
    }
    if (reply && reply->code() > 0) {
        // Refused: nothing will ever send it, so it must not come back from the store either.
        dropItem(localId);
        return reply->message();
    }
    updateMessageStatus(localId);
    return std::nullopt;
}

QCoro::Task<> MessageListNotifier::sendImageByUrl(QString url)
{
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Image, QString());
    item.mediaUrl = url;
    const QString localId = item.id;
    showOptimistic(item);

    MessageContent content;
    content.media = MediaInfo{url, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, QStringLiteral("image/png")};
    // Runs on the item inside updateLocalMessage, before it is published. Capturing url by
    // reference works because url lives in this coroutine's frame, which waits for completeSend to
    // finish.
    const std::function<void(MessageItem &)> apply = [&url](MessageItem &done) {
        done.mediaUrl = url;
        done.content.clear();
    };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::Image, apply);
    co_await std::move(completing);
}

void MessageListNotifier::markQueuedMessageFailed(const QString &messageId)
{
    updateMessageStatus(messageId);
}

// Despite its name it sets just one status, Failed. If an echo has already replaced the item under
// the server's id, nothing matches the local id and the confirmed message is left alone.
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

// Moves an optimistic item to the server's id and seq once the send is answered. The local
// creation time stays, so the bubble keeps its place. A missing item means there is nothing left
// to confirm, for example because its echo has taken its place.
void MessageListNotifier::updateLocalMessage(const QString &localId, const Message &sent,
                                             const std::function<void(MessageItem &)> &apply)
{
    QList<MessageItem> items = state();
    // The non-const begin() detaches the list first, so the address compared below belongs to the
    // same buffer that cbegin() walks.
    const auto local = std::find_if(items.begin(), items.end(), [&](const MessageItem &item) { return item.id == localId; });
    if (local == items.end())
        return;
    const bool heldElsewhere = std::any_of(items.cbegin(), items.cend(), [&](const MessageItem &item) {
        return item.id == sent.msgId && &item != &*local;
    });
    // dropItem removes by id, so the ids must differ here; with equal ids it would take out both
    // items.
    if (heldElsewhere && sent.msgId != localId) {
        // The echo came first under the server's id and was not matched to this item.
        dropItem(localId);
        return;
    }
    MessageItem &item = *local;
    item.id = sent.msgId;
    item.seq = sent.seq;
    // A read receipt may have come with the echo already.
    if (item.status != MessageStatus::Delivered && item.status != MessageStatus::Read)
        item.status = MessageStatus::Sent;
    if (apply)
        apply(item);
    // Copied before the list is moved into the state, since item is a reference into that list.
    const MessageItem done = item;
    setState(std::move(items));
    persistMessageUpdate(localId, done);
}

// Progress lives in the state alone and is not saved, and an unknown id publishes nothing.
void MessageListNotifier::updateUploadProgress(const QString &localId, double fraction)
{
    QList<MessageItem> items = state();
    bool changed = false;
    for (MessageItem &item : items) {
        if (item.id == localId) {
            item.uploadProgress = fraction;
            changed = true;
        }
    }
    if (changed)
        setState(std::move(items));
}

// The stored row is deleted even when the list no longer holds the item.
void MessageListNotifier::dropItem(const QString &localId)
{
    QList<MessageItem> items = state();
    if (items.removeIf([&](const MessageItem &item) { return item.id == localId; }) > 0)
        setState(std::move(items));
    deleteStoredMessage(localId);
}

// Starts from an optimistic item but marks it as sent and read, since no request of this list will
// confirm it. The random id gives way to the prefix plus milliseconds, such as
// local_rp_1700000000000. As it is not pending, findEchoTarget recognises it by the wallet id in
// its content.
MessageItem MessageListNotifier::walletItem(const char *prefix, MessageItemType type, const QString &body,
                                            const std::optional<QString> &senderAvatar, const QString &senderName) const
{
    MessageItem item = optimisticItem(type, body);
    item.id = QLatin1String(prefix) + QString::number(QDateTime::currentMSecsSinceEpoch());
    item.senderName = senderName;
    item.senderAvatar = senderAvatar;
    item.status = MessageStatus::Sent;
    item.isRead = true;
    return item;
}

void MessageListNotifier::addRedPacketMessage(const QString &body, const std::optional<QString> &senderAvatar,
                                              const QString &senderName)
{
    addWalletOptimisticMessage(walletItem("local_rp_", MessageItemType::RedPacket, body, senderAvatar, senderName));
}

// The body comes last here but first in addRedPacketMessage. Name and body are both strings, so
// swapping them still compiles.
void MessageListNotifier::addTransferMessage(const std::optional<QString> &senderAvatar, const QString &senderName,
                                             const QString &body)
{
    addWalletOptimisticMessage(walletItem("local_tf_", MessageItemType::Transfer, body, senderAvatar, senderName));
}

void MessageListNotifier::addWalletOptimisticMessage(const MessageItem &item)
{
    QList<MessageItem> items = state();
    items.prepend(item);
    const QList<MessageItem> deduped = dedupeWalletMessages(items);
    // Deduplication may drop the new item in favour of one already held; then it must not be saved
    // either.
    const bool kept = std::any_of(deduped.cbegin(), deduped.cend(), [&](const MessageItem &held) { return held.id == item.id; });
    setState(deduped);
    if (kept)
        saveMessagesToLocal({item});
}

} // namespace lanmere
