/*
 * Fills one chat's list from the store and the server and keeps it current. A load merges the
 * stored copy first and the server's page after it; older pages and catch-ups then build on the
 * seqs of the items held. Server messages pass through itemsFromMessages, which leaves out ids
 * deleted on this device, before they reach the state and then the store. Delayed work goes
 * through scheduleAlive, and a coroutine tests its QPointer after each wait before it touches a
 * member. The flags m_isLoadingMore and m_isDeltaSyncing each admit one run at a time.
 */
#include "features/chat/providers/message_list_notifier.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>

#include "core/services/api/api_response.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/message.h"
#include "core/services/api/websocket_service.h"
#include "core/utils/timestamp.h"
#include "features/chat/providers/message_list_merge.h"
#include "features/chat/providers/message_list_store.h"
#include "features/chat/providers/message_thumbnail_url.h"
#include "shared/utils/network_image_cache.h"

namespace lanmere {

using namespace message_list;

// m_preferences is built from the member because the parameter has been moved from by then; this
// needs m_chatId to stay declared before m_preferences, as members are initialised in declaration
// order.
MessageListNotifier::MessageListNotifier(QString chatId, std::shared_ptr<ChatService> chatService,
                                         std::shared_ptr<WebSocketService> webSocketService,
                                         std::shared_ptr<ApiClient> apiClient, QString currentUserId,
                                         Scheduler &scheduler)
    : m_chatId(std::move(chatId)),
      m_chatService(std::move(chatService)),
      m_webSocketService(std::move(webSocketService)),
      m_apiClient(std::move(apiClient)),
      m_currentUserId(std::move(currentUserId)),
      m_scheduler(scheduler),
      m_preferences(m_chatId)
{
    setupWebSocketHandlers();
}

MessageListNotifier::~MessageListNotifier() = default;

QCoro::Task<> MessageListNotifier::initialize()
{
    // Set before the load, because loadMessages tests the flag when the reply arrives to decide
    // whether the page is marked read.
    m_isActive = true;
    QCoro::Task<> load = loadMessages();
    co_await std::move(load);
}

void MessageListNotifier::setActive(bool active)
{
    // Only a change from inactive to active starts a catch-up. After initialize() the flag is
    // already true, so a setActive(true) right behind it does not send a second request.
    const bool wasActive = m_isActive;
    m_isActive = active;
    if (!wasActive && active && !state().isEmpty()) {
        const QPointer<MessageListNotifier> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && !self->isDisposed())
                    self->deltaSyncAfterReconnect();
            },
            Qt::QueuedConnection);
    }
}

// The timer holds a QPointer, not a shared pointer, so a pending step does not keep the list
// alive. A step due after disposal does nothing. Steps receive the list as an argument and should
// use that instead of capturing `this`.
void MessageListNotifier::scheduleAlive(Scheduler::Duration delay, std::function<void(MessageListNotifier &)> step)
{
    const QPointer<MessageListNotifier> self(this);
    m_scheduler.schedule(delay, [self, step = std::move(step)] {
        if (self && !self->isDisposed())
            step(*self);
    });
}

QList<MessageItem> MessageListNotifier::itemsFromMessages(const QList<Message> &messages) const
{
    // The const_cast is needed because deletedMessageIds() may fill its cache on first use.
    const QSet<QString> &deleted = const_cast<MessageListPreferences &>(m_preferences).deletedMessageIds();
    QList<MessageItem> items;
    items.reserve(messages.size());
    for (const Message &message : messages) {
        if (deleted.contains(message.msgId))
            continue;
        items.append(MessageItem::fromApiMessage(message, m_currentUserId));
    }
    return items;
}

void MessageListNotifier::loadFromLocal()
{
    try {
        m_preferences.burnStateMap();
        QList<MessageItem> items = loadStoredMessageItems(m_chatId, kStoredPageSize);
        if (items.isEmpty() || isDisposed())
            return;
        // The age is cut to whole minutes before the test: 119 seconds count as 1 and the item
        // stays Sending, 120 seconds count as 2 and it turns Failed.
        const Timestamp now = Timestamp::fromSchedulerTime(m_scheduler.now());
        for (MessageItem &item : items) {
            // A send that never finished (the client quit mid-way) shows as failed; the row
            // keeps its status until the item is written again.
            const auto age = std::chrono::duration_cast<std::chrono::minutes>(now - item.createdAt);
            if (item.status == MessageStatus::Sending && age.count() > 1)
                item.status = MessageStatus::Failed;
        }
        setState(mergeLoadedMessages(state(), dedupeWalletMessages(items)));
    } catch (const std::exception &) {
        // A broken cache leaves the list as it was.
    }
}

QCoro::Task<> MessageListNotifier::loadMessages()
{
    if (isDisposed())
        co_return;
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    // QCoro tasks start when called, so the request is already under way while the stored copy is
    // read; the wait comes only after that copy is in the state.
    QCoro::Task<ApiResponse<QList<Message>>> request = chatService->getMessages(m_chatId);
    loadFromLocal();
    m_preferences.deletedMessageIds();
    const ApiResponse<QList<Message>> reply = co_await std::move(request);
    // `self` must be tested first: isDisposed() is itself a member call and may not run on a
    // destroyed list. The local chatService keeps the service alive through the wait even when the
    // list goes.
    if (!self || isDisposed() || !reply.isSuccess() || !reply.data())
        co_return;
    try {
        // Collected after the wait, so it covers the stored copy and whatever else joined the list
        // meanwhile. If the list shows an item at 10:00:05 and the server says 10:00:07, it stays
        // at 10:00:05 and does not jump.
        QHash<QString, Timestamp> heldCreatedAt;
        for (const MessageItem &item : state())
            heldCreatedAt.insert(item.id, item.createdAt);
        QList<MessageItem> page = itemsFromMessages(*reply.data());
        for (MessageItem &item : page) {
            // A message shown from the store keeps its place in time.
            if (const auto held = heldCreatedAt.constFind(item.id); held != heldCreatedAt.cend())
                item.createdAt = *held;
        }
        setState(mergeLoadedMessages(state(), page));
        m_hasMore = page.size() >= kPageSize;
        // Relies on the page being newest first: its last seq becomes the cursor for
        // loadMoreMessages, and its first seq below is the read mark.
        m_oldestSeq = page.isEmpty() ? std::nullopt : std::optional<std::int64_t>(page.constLast().seq);
        scheduleAlive(kSaveDelay, [page](MessageListNotifier &list) { list.saveMessagesToLocal(page); });
        prefetchMediaThumbnails(page.mid(0, kThumbnailCount));
        // An inactive list leaves its messages unread; the catch-up after setActive(true) can mark
        // new ones later.
        if (m_isActive && !page.isEmpty()) {
            const std::int64_t newestSeq = page.constFirst().seq;
            scheduleAlive(kReadMarkDelay, [newestSeq](MessageListNotifier &list) { list.markAsReadUpToSeq(newestSeq); });
        }
    } catch (const std::exception &) {
        // The list keeps what it had.
    }
}

QCoro::Task<> MessageListNotifier::loadMoreMessages()
{
    if (isDisposed() || m_isLoadingMore || !m_hasMore)
        co_return;
    // Blocks a second request for the same cursor. Each return below on a living list must clear
    // the flag, or no older page could load again.
    m_isLoadingMore = true;
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    m_preferences.deletedMessageIds();
    QCoro::Task<ApiResponse<QList<Message>>> request = chatService->getMessages(m_chatId, m_oldestSeq);
    const ApiResponse<QList<Message>> reply = co_await std::move(request);
    if (!self)
        co_return;
    if (isDisposed()) {
        m_isLoadingMore = false;
        co_return;
    }
    // A failed reply ends paging: with m_hasMore false, further calls return at the first check
    // until something such as a successful loadMessages sets it again.
    if (!reply.isSuccess() || !reply.data()) {
        m_hasMore = false;
        m_isLoadingMore = false;
        co_return;
    }
    QList<MessageItem> page = itemsFromMessages(*reply.data());
    sortNewestFirst(page);
    m_hasMore = page.size() >= kPageSize;
    // An empty page keeps the former cursor.
    if (!page.isEmpty())
        m_oldestSeq = page.constLast().seq;
    const QList<MessageItem> added = olderPageItemsNotHeld(state(), std::move(page));
    if (!added.isEmpty())
        updateState([&added](QList<MessageItem> &items) { insertNewestFirst(items, added); });
    saveMessagesToLocal(added);
    m_isLoadingMore = false;
}

QCoro::Task<> MessageListNotifier::deltaSyncAfterReconnect()
{
    if (isDisposed() || m_isDeltaSyncing)
        co_return;
    m_isDeltaSyncing = true;
    const QPointer<MessageListNotifier> self(this);
    // Finds the point to sync from: held seqs 0, 41 and 42 ask for what follows 42. Items without
    // a server seq do not raise it, so a result of 0 means there is nothing to continue from.
    std::int64_t highestSeq = 0;
    for (const MessageItem &item : state())
        highestSeq = std::max(highestSeq, item.seq);
    if (highestSeq == 0) {
        QCoro::Task<> reload = loadMessages();
        co_await std::move(reload);
        if (self)
            m_isDeltaSyncing = false;
        co_return;
    }
    const std::shared_ptr<ChatService> chatService = m_chatService;
    m_preferences.deletedMessageIds();
    QCoro::Task<ApiResponse<QList<Message>>> request = chatService->syncMessages(m_chatId, highestSeq);
    const ApiResponse<QList<Message>> reply = co_await std::move(request);
    if (!self)
        co_return;
    // Cleared before the reply is examined, so every return below leaves the next sync possible.
    m_isDeltaSyncing = false;
    if (isDisposed() || !reply.isSuccess() || !reply.data() || reply.data()->isEmpty())
        co_return;
    // Gathered after the wait, since messages may have joined the list while the request ran; the
    // ids held before it would let those in twice.
    QSet<QString> heldIds;
    for (const MessageItem &item : state())
        heldIds.insert(item.id);
    QList<MessageItem> added;
    for (MessageItem &item : itemsFromMessages(*reply.data())) {
        if (!heldIds.contains(item.id))
            added.append(std::move(item));
    }
    if (added.isEmpty())
        co_return;
    sortNewestFirst(added);
    std::int64_t newestSeq = 0;
    for (const MessageItem &item : added)
        newestSeq = std::max(newestSeq, item.seq);
    QList<MessageItem> next = added;
    next.append(state());
    setState(dedupeWalletMessages(next));
    saveMessagesToLocal(added);
    if (m_isActive)
        markAsReadUpToSeq(newestSeq);
}

void MessageListNotifier::markAsReadUpToSeq(std::int64_t seq)
{
    if (seq <= 0)
        return;
    lockIncomingBurnMessagesUpToSeq(seq);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary closure, which is gone once this
    // statement ends, while the request may still be waiting.
    [](std::shared_ptr<ChatService> service, QString chatId, std::int64_t upTo) -> QCoro::Task<> {
        QCoro::Task<ApiResponse<>> request = service->markAsRead(std::move(chatId), upTo);
        co_await std::move(request);
    }(chatService, m_chatId, seq);
}

// Edits a copy and publishes it once. With `seq` 10 and incoming items 8 (read), 10 and 11
// (unread), only 10 changes, but 8 and 10 are both written to the store; 11 is past the mark. When
// nothing changes, neither the state nor the store is touched.
void MessageListNotifier::lockIncomingBurnMessagesUpToSeq(std::int64_t seq)
{
    if (isDisposed() || seq <= 0)
        return;
    QList<MessageItem> next = state();
    QList<MessageItem> covered;
    bool changed = false;
    for (MessageItem &item : next) {
        if (item.isOutgoing || item.seq <= 0 || item.seq > seq)
            continue;
        if (item.status != MessageStatus::Read || !item.isRead) {
            item.status = MessageStatus::Read;
            item.isRead = true;
            changed = true;
        }
        covered.append(item);
    }
    if (!changed)
        return;
    setState(std::move(next));
    saveMessagesToLocal(covered);
}

void MessageListNotifier::saveMessagesToLocal(const QList<MessageItem> &items)
{
    persistMessageItemsToIsarCache(items);
}

void MessageListNotifier::prefetchMediaThumbnails(QList<MessageItem> items)
{
    scheduleAlive(kThumbnailDelay,
                  [items = std::move(items)](MessageListNotifier &list) { list.prefetchThumbnailsFrom(items, 0); });
}

// Starts one image per call, then schedules itself for the rest. With URLs at 0 and 3 only, the
// first call fetches 0 and the next, 50 ms later, skips 1 and 2 at once and fetches 3. The chain
// ends when no URL is left or the list is disposed.
void MessageListNotifier::prefetchThumbnailsFrom(const QList<MessageItem> &items, qsizetype from)
{
    for (qsizetype i = from; i < items.size(); ++i) {
        const std::optional<QString> url = thumbnailPrefetchUrl(items.at(i));
        if (!url)
            continue;
        NetworkImageCache::instance().prefetch(*url);
        scheduleAlive(kThumbnailInterval,
                      [items, next = i + 1](MessageListNotifier &list) { list.prefetchThumbnailsFrom(items, next); });
        return;
    }
}

} // namespace lanmere
