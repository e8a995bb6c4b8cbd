#include "features/chat/pages/search_page/message_search.h"

#include <algorithm>
#include <atomic>

#include <QHash>
#include <QPromise>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_reader.h"
#include "features/chat/utils/system_message_text.h"

namespace lanmere::message_search {

namespace {

// A query in many messages finds its hits among the newest rows, walking createdAt's index;
// one in fewer needs every row checked. Measured at 100,000 messages (bench_search_index): the
// index walk over all rows 80-105 ms, the table in its stored order 27-29 ms.
constexpr int kNewestWalked = 2000;

// The newest kLimit messages but system ones that contain `query`. The content is tested first:
// the type is the row's last column, and reading it from every row doubled a scan's time.
QList<MessageModel> findStoredTexts(MessageCollection messages, const QString &query)
{
    QList<MessageModel> found = messages.filter()
                                    .amongNewest(kNewestWalked)
                                    .contentContains(query)
                                    .typeNotEqualTo(MsgType::System)
                                    .sortByCreatedAtDesc()
                                    .limit(kLimit)
                                    .findAll();
    // Fewer than kLimit among the newest: the older rows may hold the rest.
    if (found.size() < kLimit) {
        found = messages.filter()
                    .inStoredOrder()
                    .contentContains(query)
                    .typeNotEqualTo(MsgType::System)
                    .sortByCreatedAtDesc()
                    .limit(kLimit)
                    .findAll();
    }
    return found;
}

// The stored content of a system message is its record: it is read as the conversation shows
// it, and the newest kLimit of those that show the query join the other messages' hits.
QList<MessageModel> findMessages(MessageCollection messages, const QString &query,
                                 const std::optional<QString> &myUserId)
{
    QList<MessageModel> found = findStoredTexts(messages, query);
    const QString folded = query.toCaseFolded();
    qsizetype systemHits = 0;
    for (MessageModel &message : messages.filter().typeEqualTo(MsgType::System).sortByCreatedAtDesc().findAll()) {
        QString shown = resolveSystemMessageText(message.content, myUserId);
        if (!shown.toCaseFolded().contains(folded))
            continue;
        message.content = std::move(shown);
        found.append(std::move(message));
        if (++systemHits == kLimit)
            break;
    }
    if (systemHits == 0)
        return found;
    std::stable_sort(found.begin(), found.end(),
                     [](const MessageModel &a, const MessageModel &b) { return b.createdAt < a.createdAt; });
    if (found.size() > kLimit)
        found.resize(kLimit);
    return found;
}

QList<MessageSearchHit> hitsOf(const QList<MessageModel> &messages, const QList<ChatItem> &chats)
{
    if (messages.isEmpty())
        return {};
    QHash<QString, const ChatItem *> chatById;
    for (const ChatItem &chat : chats)
        chatById.insert(chat.id, &chat);

    QList<MessageSearchHit> hits;
    hits.reserve(messages.size());
    for (const MessageModel &message : messages) {
        MessageSearchHit hit;
        hit.chatUuid = message.chatId;
        if (const ChatItem *chat = chatById.value(message.chatId)) {
            hit.chatName = chat->name;
            hit.chatAvatar = chat->avatar.value_or(QString());
            hit.chatType = chat->type;
        }
        hit.messageId = message.id;
        hit.text = message.content;
        hit.senderName = message.senderName;
        hit.createdAt = message.createdAt;
        hits.append(hit);
    }
    return hits;
}

// Ends the future once: with the hits, or with none when the read is dropped (its closures,
// which hold this, are then destroyed undelivered), so an awaiting coroutine never waits on.
class HitsDelivery
{
public:
    HitsDelivery() { m_promise.start(); }
    ~HitsDelivery() { deliver(std::nullopt); }
    HitsDelivery(const HitsDelivery &) = delete;
    HitsDelivery &operator=(const HitsDelivery &) = delete;

    QFuture<std::optional<QList<MessageSearchHit>>> future() { return m_promise.future(); }
    void deliver(std::optional<QList<MessageSearchHit>> hits)
    {
        if (m_delivered.exchange(true))
            return;
        m_promise.addResult(std::move(hits));
        m_promise.finish();
    }

private:
    QPromise<std::optional<QList<MessageSearchHit>>> m_promise;
    std::atomic<bool> m_delivered{false};
};

} // namespace

QList<MessageSearchHit> searchLocalMessages(const QString &query, const QList<ChatItem> &chats,
                                            const std::optional<QString> &myUserId)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return {};
    return hitsOf(findMessages(isar->messageModels(), query, myUserId), chats);
}

QFuture<std::optional<QList<MessageSearchHit>>> searchLocalMessagesOffThread(
    QString query, ChatListState chats, std::optional<QString> myUserId,
    std::shared_ptr<const ReadCancellation> cancellation, QObject *receiver)
{
    auto delivery = std::make_shared<HitsDelivery>();
    QFuture<std::optional<QList<MessageSearchHit>>> future = delivery->future();
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar) {
        delivery->deliver(QList<MessageSearchHit>());
        return future;
    }
    // The chat rows are taken now and matched to the hits on the reader's thread: the lists
    // are shared, not copied, until then.
    auto read = [query = std::move(query), chats = std::move(chats),
                 myUserId = std::move(myUserId)](StoreConnection *connection) {
        if (!connection)
            return QList<MessageSearchHit>();
        return hitsOf(findMessages(MessageCollection(connection), query, myUserId), chats.allChats());
    };
    isar->reader().read(std::move(cancellation), std::move(read), receiver,
                        [delivery](QList<MessageSearchHit> hits) { delivery->deliver(std::move(hits)); });
    return future;
}

} // namespace lanmere::message_search
