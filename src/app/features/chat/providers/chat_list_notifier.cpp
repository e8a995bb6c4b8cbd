/*
 * Fetches the user's conversations and publishes them as a pinned and a regular section, with
 * stored rows filling the wait for the first reply. Loads pass a shared debounce in
 * claimLoadStart, wait for the service, rebuild the sections and hand the fetched rows to
 * afterFetch for subscription and storage. Single-row helpers edit the same state, and row writes
 * are queued through m_rowWrites. State changes here are dropped after disposal, so code resuming
 * from a wait first checks that the object still exists. dispose must therefore clear typing and
 * handlers before it calls the base class.
 */
#include "features/chat/providers/chat_list_notifier.h"

#include <QPointer>

#include <exception>

#include "core/services/api/api_response.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/user_chat.h"
#include "core/services/api/websocket_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_sections.h"
#include "features/chat/providers/chat_list_store.h"
#include "shared/utils/avatar_cache_manager.h"

namespace lanmere {

using namespace chat_list;

// The prefix is added unconditionally, so a result without an error gives "Exception: " with
// nothing after it; check isSuccess first.
QString ChatOperationResult::errorDescription() const
{
    return QStringLiteral("Exception: ") + error.value_or(QString());
}

// Handlers are registered here, but no load starts: the sections are filled once initialize or
// another load is called.
ChatListNotifier::ChatListNotifier(std::shared_ptr<ChatService> chatService,
                                   std::shared_ptr<WebSocketService> webSocketService, ProviderContainer &container,
                                   Scheduler &scheduler)
    : m_chatService(std::move(chatService)),
      m_webSocketService(std::move(webSocketService)),
      m_container(container),
      m_scheduler(scheduler),
      m_trailingLoad(scheduler),
      m_rowWrites(scheduler)
{
    setupWebSocketHandlers();
}

ChatListNotifier::~ChatListNotifier() = default;

// The pointer is tested before isDisposed, since the object may have been destroyed while the
// timer waited. The step receives the notifier as an argument, so callers need not capture this.
void ChatListNotifier::scheduleAlive(Scheduler::Duration delay, std::function<void(ChatListNotifier &)> step)
{
    const QPointer<ChatListNotifier> self(this);
    m_scheduler.schedule(delay, [self, step = std::move(step)] {
        if (self && !self->isDisposed())
            step(*self);
    });
}

QCoro::Task<> ChatListNotifier::initialize()
{
    // The flag is also set by stored rows and by a failed load, so a later initialize does not
    // retry; refresh or silentRefresh does.
    if (state().isInitialized)
        co_return;
    QCoro::Task<> load = loadFromServer();
    co_await std::move(load);
}

QCoro::Task<> ChatListNotifier::refresh()
{
    QCoro::Task<> load = loadFromServer();
    co_await std::move(load);
}

// Only an accepted start moves the window, so repeated dropped calls cannot push it back. With a
// start at 0 ms, a call at 300 ms is refused and one at 500 ms passes. A bypassing call skips the
// test but still records its start, which delays the ordinary calls after it.
bool ChatListNotifier::claimLoadStart(bool bypassDebounce)
{
    const Scheduler::TimePoint now = m_scheduler.now();
    if (!bypassDebounce && m_lastLoadAt && now - *m_lastLoadAt < kLoadDebounce)
        return false;
    m_lastLoadAt = now;
    // A load starting now brings whatever the dropped call wanted.
    m_trailingLoad.cancel();
    return true;
}

QCoro::Task<> ChatListNotifier::loadFromServer()
{
    if (isDisposed())
        co_return;
    if (!claimLoadStart(false)) {
        // One pending timer serves however many calls are dropped in the window; later ones leave
        // its deadline alone. A call 200 ms after the last start arms it for the remaining 300 ms.
        // Reading m_lastLoadAt is valid here because a refusal requires it to be set.
        if (!m_trailingLoad.isActive()) {
            const QPointer<ChatListNotifier> self(this);
            const Scheduler::Duration left = std::chrono::duration_cast<Scheduler::Duration>(
                kLoadDebounce - (m_scheduler.now() - *m_lastLoadAt));
            m_trailingLoad.start(left, [self] {
                if (self && !self->isDisposed())
                    self->loadFromServer();
            });
        }
        co_return;
    }
    QCoro::Task<> load = runFullLoad();
    co_await std::move(load);
}

// An empty store leaves isInitialized unset, so the list does not pass for a filled one before the
// server has answered. isLoading is not touched, because the server request is still to come.
void ChatListNotifier::loadChatListFromCache()
{
    try {
        const QList<ChatItem> stored = loadStoredChatItems(kCachedRowLimit);
        if (stored.isEmpty() || isDisposed())
            return;
        auto [pinned, regular] = splitIntoSections(withoutRepeatedIds(stored));
        safeSetState([&](ChatListState next) {
            next.pinnedChats = std::move(pinned);
            next.regularChats = std::move(regular);
            next.isInitialized = true;
            return next;
        });
    } catch (const std::exception &) {
        // The server's list follows anyway.
    }
}

QList<ChatItem> ChatListNotifier::rowsFrom(const UserChatList &list) const
{
    const std::optional<QString> currentUserId = getCurrentUserId();
    QList<ChatItem> rows;
    rows.reserve(list.chats.size());
    for (const UserChat &row : list.chats)
        rows.append(chatItemFromUserChat(row, currentUserId));
    return withoutRepeatedIds(rows);
}

// `fetched` is a copy, so held rows added here never reach the caller's list, which goes on to
// afterFetch. With A, B and C held and an incomplete reply of A and D, the split gets A, D, B, C;
// a complete reply would drop B and C. The held rows are read after the reply, so changes made
// during the wait count.
std::pair<QList<ChatItem>, QList<ChatItem>> ChatListNotifier::sectionsFrom(QList<ChatItem> fetched,
                                                                          bool complete) const
{
    if (!complete) {
        // Rows beyond a page that failed may still exist: keep them rather than drop them.
        QSet<QString> ids;
        for (const ChatItem &row : fetched)
            ids.insert(row.id);
        for (const ChatItem &held : state().allChats()) {
            if (!ids.contains(held.id))
                fetched.append(held);
        }
    }
    return splitIntoSections(fetched);
}

// Subscribes the fetched chats, then queues the store write (and after a full load the avatar
// warm-up). Only a complete list removes stored chats; held rows it lacks are already
// subscribed and stored.
void ChatListNotifier::afterFetch(const QList<ChatItem> &fetched, bool complete, LoadKind kind)
{
    QStringList ids;
    QStringList avatars;
    for (const ChatItem &row : fetched) {
        ids.append(row.id);
        if (row.avatar && !row.avatar->isEmpty())
            avatars.append(*row.avatar);
    }
    if (!ids.isEmpty())
        m_webSocketService->subscribeChats(ids);
    // Zero delay moves the write out of the current step. The rows are captured by value because
    // the coroutine that fetched them will have ended by then.
    scheduleAlive(Scheduler::Duration::zero(),
                  [fetched, complete](ChatListNotifier &) { storeChatItems(fetched, complete); });
    if (kind == LoadKind::Full)
        scheduleAlive(kAvatarPrefetchDelay, [avatars](ChatListNotifier &) { AvatarCacheManager::prefetchUrls(avatars); });
}

// Does not consult the debounce itself: callers must have claimed the start already.
QCoro::Task<> ChatListNotifier::runFullLoad()
{
    const QPointer<ChatListNotifier> self(this);
    safeSetState([](ChatListState next) {
        next.isLoading = true;
        next.error.reset();
        return next;
    });
    if (!state().isInitialized)
        loadChatListFromCache();
    QString failure;
    try {
        // The local shared pointer keeps the service alive through the wait even if the notifier,
        // and its member with it, is destroyed meanwhile.
        const std::shared_ptr<ChatService> chatService = m_chatService;
        QCoro::Task<ApiResponse<UserChatList>> request = chatService->getChatList();
        const ApiResponse<UserChatList> reply = co_await std::move(request);
        // The order matters: isDisposed reads this object, so it may be called only once `self`
        // has shown that the object still exists.
        if (!self || isDisposed())
            co_return;
        if (reply.isSuccess() && reply.data()) {
            const QList<ChatItem> fetched = rowsFrom(*reply.data());
            auto [pinned, regular] = sectionsFrom(fetched, reply.data()->complete);
            safeSetState([&](ChatListState next) {
                next.pinnedChats = std::move(pinned);
                next.regularChats = std::move(regular);
                next.isLoading = false;
                next.isInitialized = true;
                return next;
            });
            afterFetch(fetched, reply.data()->complete, LoadKind::Full);
            co_return;
        }
        // Reached by a refused reply and also by a successful one that carries no data.
        failure = reply.message();
    } catch (const std::exception &thrown) {
        failure = QString::fromUtf8(thrown.what());
    }
    // An exception thrown during the wait skips the check after it, so existence is tested again.
    // Disposal needs no test here, as safeSetState covers it.
    if (!self)
        co_return;
    // The rows stay as they were.
    safeSetState([&](ChatListState next) {
        next.isLoading = false;
        next.error = failure;
        // A failed first load also counts as initialised, so the next silentRefresh takes the
        // background path instead of another full load.
        next.isInitialized = true;
        return next;
    });
}

QCoro::Task<> ChatListNotifier::silentRefresh(bool bypassDebounce)
{
    // Unlike loadFromServer, a dropped call here leaves no later load behind.
    if (isDisposed() || !claimLoadStart(bypassDebounce))
        co_return;
    if (!state().isInitialized) {
        // Calls runFullLoad directly, because loadFromServer would be refused by the start just
        // claimed above.
        QCoro::Task<> load = runFullLoad();
        co_await std::move(load);
        co_return;
    }
    const QPointer<ChatListNotifier> self(this);
    safeSetState([](ChatListState next) {
        next.isSilentLoading = true;
        return next;
    });
    try {
        const std::shared_ptr<ChatService> chatService = m_chatService;
        QCoro::Task<ApiResponse<UserChatList>> request = chatService->getChatList();
        const ApiResponse<UserChatList> reply = co_await std::move(request);
        if (!self || isDisposed())
            co_return;
        if (reply.isSuccess() && reply.data()) {
            const QList<ChatItem> fetched = rowsFrom(*reply.data());
            auto [pinned, regular] = sectionsFrom(fetched, reply.data()->complete);
            // Must be computed before the state change, which moves `pinned` and `regular` away.
            const bool changed = hasListChanges(state().pinnedChats, state().regularChats, pinned, regular);
            safeSetState([&](ChatListState next) {
                if (changed) {
                    next.pinnedChats = std::move(pinned);
                    next.regularChats = std::move(regular);
                }
                next.isSilentLoading = false;
                return next;
            });
            // Unchanged rows still go to the store: fields the check ignores may have moved.
            afterFetch(fetched, reply.data()->complete, LoadKind::Silent);
            co_return;
        }
    } catch (const std::exception &) {
        // Shown nowhere: the rows stay.
    }
    if (!self)
        co_return;
    // Refused replies and exceptions end here as well, so the background flag does not stay set;
    // the error field is left untouched.
    safeSetState([](ChatListState next) {
        next.isSilentLoading = false;
        return next;
    });
}

void ChatListNotifier::reset()
{
    if (!isDisposed())
        setState(ChatListState{});
}

// The base call comes last because clearAllTyping publishes through safeSetState, which does
// nothing once the notifier is disposed. Cancelling m_rowWrites drops the row writes still queued.
void ChatListNotifier::dispose()
{
    if (isDisposed())
        return;
    cleanupHandlers();
    clearAllTyping();
    m_seenMessageIds.clear();
    m_seenMessageOrder.clear();
    m_trailingLoad.cancel();
    m_rowWrites.cancel();
    Notifier<ChatListState>::dispose();
}

void ChatListNotifier::cleanupHandlers()
{
    // The member is emptied before the loop starts, so a repeated call finds no ids to unregister.
    for (const QString &id : std::exchange(m_handlerIds, {}))
        m_webSocketService->unregisterHandler(id);
}

// Returns a copy, pinned section first; changing it does not alter the list until it is put back
// through a state change.
std::optional<ChatItem> ChatListNotifier::findChatById(const QString &chatId) const
{
    for (const QList<ChatItem> *section : {&state().pinnedChats, &state().regularChats}) {
        for (const ChatItem &row : *section) {
            if (row.id == chatId)
                return row;
        }
    }
    return std::nullopt;
}

// Matches either of the peer's two ids, so callers may pass whichever one they have. Groups and
// channels are skipped.
std::optional<ChatItem> ChatListNotifier::findPrivateChatByTargetUserId(const QString &userId) const
{
    for (const QList<ChatItem> *section : {&state().pinnedChats, &state().regularChats}) {
        for (const ChatItem &row : *section) {
            if (row.type == ChatItemType::Private && (row.peerUserId == userId || row.peerUuid == userId))
                return row;
        }
    }
    return std::nullopt;
}

void ChatListNotifier::updateChatInCache(const ChatItem &item)
{
    if (!isDisposed())
        m_rowWrites.enqueue(item);
}

// The transform runs before this returns, which is why callers may capture locals by reference.
// After disposal it is not run at all, so it must not hold side effects that others rely on.
void ChatListNotifier::safeSetState(const std::function<ChatListState(ChatListState)> &transform)
{
    if (!isDisposed())
        setState(transform(state()));
}

// Gives nothing when disposed, without a session or user, or when reading the provider throws;
// callers must cope with an unknown user.
std::optional<QString> ChatListNotifier::getCurrentUserId() const
{
    if (isDisposed())
        return std::nullopt;
    try {
        const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
        if (!session || !session->state().user)
            return std::nullopt;
        return session->state().user->uuid;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void ChatListNotifier::dropChat(const QString &chatId)
{
    safeSetState([&](ChatListState next) {
        const auto sameId = [&](const ChatItem &row) { return row.id == chatId; };
        next.pinnedChats.removeIf(sameId);
        next.regularChats.removeIf(sameId);
        return next;
    });
}

// Clearing both sections lets a row change sides: one held as regular and passed with isPinned set
// ends up only in the pinned section. The store is not written.
void ChatListNotifier::putFirst(const ChatItem &item)
{
    safeSetState([&](ChatListState next) {
        const auto sameId = [&](const ChatItem &row) { return row.id == item.id; };
        next.pinnedChats.removeIf(sameId);
        next.regularChats.removeIf(sameId);
        (item.isPinned ? next.pinnedChats : next.regularChats).prepend(item);
        return next;
    });
}

// Unlike putFirst alone, this also queues the row for the store, so the values shown and stored
// agree.
void ChatListNotifier::moveToTop(const ChatItem &item)
{
    if (isDisposed())
        return;
    if (item.isPinned) {
        safeSetState([&](ChatListState next) {
            next.pinnedChats.removeIf([&](const ChatItem &row) { return row.id == item.id; });
            next.pinnedChats.prepend(item);
            return next;
        });
    } else {
        putFirst(item);
    }
    updateChatInCache(item);
}

void ChatListNotifier::clearTypingForChat(const QString &chatId)
{
    m_typingUsers.remove(chatId);
    // The colon ends the id, so clearing "c1" matches the key "c1:u7" but not "c12:u7".
    const QString prefix = chatId + QLatin1Char(':');
    for (auto it = m_typingTimers.begin(); it != m_typingTimers.end();) {
        if (it.key().startsWith(prefix)) {
            m_scheduler.cancel(it.value());
            // erase returns the following entry, so the iterator advances only in the other
            // branch; advancing here too would skip a timer.
            it = m_typingTimers.erase(it);
        } else {
            ++it;
        }
    }
    // Skips the state change when no typing text is shown, which spares listeners a needless
    // update.
    if (state().typingByChat.contains(chatId)) {
        safeSetState([&](ChatListState next) {
            next.typingByChat.remove(chatId);
            return next;
        });
    }
}

void ChatListNotifier::clearAllTyping()
{
    // Timers are cancelled before the map is cleared, since it holds the ids needed to cancel
    // them.
    for (const Scheduler::TimerId timer : std::as_const(m_typingTimers))
        m_scheduler.cancel(timer);
    m_typingTimers.clear();
    m_typingUsers.clear();
    safeSetState([](ChatListState next) {
        next.typingByChat.clear();
        return next;
    });
}

} // namespace lanmere
