#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/services/api/chat_type.h"
#include "core/state/notifier.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/chat_provider.h"
#include "features/chat/providers/chat_row_write_batch.h"

namespace lanmere {

class ChatService;
class ProviderContainer;
class WebSocketService;
struct Message;
struct UserChatList;

// What togglePin and the creating operations give: the row (creations that produced one),
// or the refusal's text.
struct ChatOperationResult
{
    std::optional<ChatItem> chat;
    std::optional<QString> error;

    bool isSuccess() const { return !error; }
    // The failure as the create sheets print it: "Exception: " and the text.
    QString errorDescription() const;
};

// joinChatFromServer's four values, in order.
struct JoinChatResult
{
    bool succeeded = false;
    std::optional<QString> error;
    bool requiresApproval = false;
    std::optional<QString> message;

    friend bool operator==(const JoinChatResult &, const JoinChatResult &) = default;
};

// The conversation list: pinned and regular rows, filled from the store at start, then from
// the server's whole list, and kept current by the operations below and the socket handlers
// (chat_list_socket_events.cpp). Every step that waits re-checks afterwards that the list was
// not disposed; once disposed nothing changes the state or the store.
class ChatListNotifier : public Notifier<ChatListState>
{
public:
    // Starts of full loads and silent refreshes are at least this far apart.
    static constexpr Scheduler::Duration kLoadDebounce{500};
    static constexpr Scheduler::Duration kAvatarPrefetchDelay{300};
    static constexpr int kCachedRowLimit = 200;

    // `container` is the one the notifier belongs to: it reads the session through it and
    // invalidates per-chat providers. It outlives the notifier (the container disposes it).
    ChatListNotifier(std::shared_ptr<ChatService> chatService, std::shared_ptr<WebSocketService> webSocketService,
                     ProviderContainer &container, Scheduler &scheduler = Scheduler::global());
    ~ChatListNotifier() override;

    // The chat open in the conversation screen, which sets it when a chat opens and clears it
    // when it closes.
    std::optional<QString> activeChatId;

    // The full load unless the list was filled already.
    QCoro::Task<> initialize();
    // The stored rows first (while not initialised), then the server's list. A call within
    // 500 ms of the last start is dropped but leaves one load for the end of that window, so
    // a change announced meanwhile is not missed. Never fails.
    QCoro::Task<> loadFromServer();
    QCoro::Task<> refresh();
    // The server's list in the background: the rows are replaced only when something visible
    // changed. Never fails.
    QCoro::Task<> silentRefresh(bool bypassDebounce = false);
    // The initial empty state again (typing, seen ids and the debounce stay).
    void reset();
    void dispose() override;

    // --- Operations on single chats (chat_list_operations.cpp) -----------------------------

    // Replaces every row of that id in place and writes the row to the store, listed or not.
    void updateChat(const ChatItem &item);
    void markAsRead(const QString &chatId);
    // The user's own message: the row goes first with the text, now, no sender and the kind.
    void updateLastMessage(const QString &chatId, const QString &text, MessageContentType kind);
    // From the list only (not the store, not the server).
    void removeChat(const QString &chatId);
    // Optimistic; a refusal puts the captured row back first in its old section.
    QCoro::Task<ChatOperationResult> togglePin(QString chatId);
    QCoro::Task<> toggleMute(QString chatId);
    QCoro::Task<> toggleUnread(QString chatId);
    // Removes the row, the stored chat and its messages, then asks the server to hide it;
    // whether the server accepted, and the server's text when it refused.
    QCoro::Task<std::pair<bool, std::optional<QString>>> deleteChat(QString chatId);
    QCoro::Task<bool> hideChatFromServer(QString chatId);
    QCoro::Task<std::pair<bool, std::optional<QString>>> leaveChatFromServer(QString chatId);
    QCoro::Task<JoinChatResult> joinChatFromServer(QString chatId);
    QCoro::Task<std::optional<ChatItem>> createPrivateChatFromServer(std::optional<QString> avatar,
                                                                     QString targetUserId, QString name);
    QCoro::Task<ChatOperationResult> createGroupFromServer(std::optional<QString> avatar, bool isPublic,
                                                           QStringList memberIds, QString name);
    QCoro::Task<ChatOperationResult> createChannelFromServer(std::optional<QString> avatar,
                                                             std::optional<QString> description, bool isPublic,
                                                             QString name);
    void updatePrivateChatDisplayName(const QString &displayName, const QString &userId);

private:
    enum class LoadKind { Full, Silent };

    // A created chat's row: the one held under its id, else `fresh` put first and stored.
    ChatItem listCreatedChat(const ChatItem &fresh);
    QCoro::Task<ChatOperationResult> createRoomFromServer(ChatType type, QString name,
                                                          std::optional<QString> description,
                                                          std::optional<QStringList> memberIds, bool isPublic,
                                                          std::optional<QString> avatar);

    // --- Socket handlers (chat_list_socket_events.cpp) -------------------------------------
    // Registers the list's handlers, after removing its earlier ones; run by the constructor.
    void setupWebSocketHandlers();
    // Unregisters every id in m_handlerIds and empties it.
    void cleanupHandlers();
    // What follows is in chat_list_socket_events.cpp (the table and the events on single
    // chats), chat_list_message_events.cpp (pushed messages, edits, recalls, sound and toast),
    // chat_list_typing.cpp and chat_list_catch_up.cpp.
    static constexpr Scheduler::Duration kTypingExpiry{8000};
    static constexpr int kCatchUpChatLimit = 40;
    static constexpr Scheduler::Duration kCatchUpPause{40};

    void onNewMessage(const boost::json::object &frame);
    void onReconnected(const boost::json::object &frame);
    void onRead(const boost::json::object &frame);
    void onReadSync(const boost::json::object &frame);
    // "chat_deleted" and "chat_left".
    void onChatRemoved(const boost::json::object &frame);
    void onChatHidden(const boost::json::object &frame);
    void onChatHistoryCleared(const boost::json::object &frame);
    void onProfileUpdated(const boost::json::object &frame);
    void onUserProfile(const boost::json::object &frame);
    void onJoinApproved(const boost::json::object &frame);
    void onJoinRejected(const boost::json::object &frame);
    void onChatUpdate(const boost::json::object &frame);
    void onUserStatus(const boost::json::object &frame);
    void onMessageEdited(const boost::json::object &frame);
    void onMessageRevoked(const boost::json::object &frame);
    void onMemberMuteStatusChanged(const boost::json::object &frame);
    void onChatPermissionsUpdated(const boost::json::object &frame);

    QCoro::Task<> onNewMessageFrame(boost::json::object frame);
    void handleNewMessage(const Message &message);
    void handleNewChat(const boost::json::object &frame);
    void handleTypingEvent(const boost::json::object &frame);
    void handleUserProfileUpdate(const boost::json::object &frame);
    QCoro::Task<> onMessageEditedFrame(boost::json::object frame);
    // Only over a text preview, and only when `seq` (above 0) is the row's last message.
    void handleMessageEdited(const QString &chatId, const QString &text, std::optional<std::int64_t> seq,
                             std::optional<MessageContentType> lastMessageType);
    // True when the id is new (an empty id always is); the last 512 ids are remembered.
    bool rememberMessageId(const QString &id);
    std::pair<QString, MessageContentType> previewForMessage(const Message &message) const;
    void syncTypingDisplay(const QString &chatId);
    void removeTypingUser(const QString &chatId, const QString &userId);
    void showDesktopNotification(const ChatItem &chat, const QString &preview, const QString &senderName);
    void playNotificationSound(ChatItemType type);
    QCoro::Task<> onWebSocketReconnectedResume();
    // One run at a time: the first 40 chats, pinned first, each from its highest stored seq.
    QCoro::Task<> prefetchMissedMessagesAfterReconnect();
    QCoro::Task<> prefetchMissedMessages();

    // --- Loading ---------------------------------------------------------------------------
    // Starts of a full load or silent refresh pass here: false when the debounce drops it.
    bool claimLoadStart(bool bypassDebounce);
    void loadChatListFromCache();
    // A full load from its "loading" step on.
    QCoro::Task<> runFullLoad();
    // The server's rows in its order, each id once.
    QList<ChatItem> rowsFrom(const UserChatList &list) const;
    // Sections of fetched rows; an incomplete list keeps the held rows it did not bring.
    std::pair<QList<ChatItem>, QList<ChatItem>> sectionsFrom(QList<ChatItem> fetched, bool complete) const;
    void afterFetch(const QList<ChatItem> &fetched, bool complete, LoadKind kind);

    // --- Shared with the operations and the socket handlers --------------------------------
    std::optional<ChatItem> findChatById(const QString &chatId) const;
    std::optional<ChatItem> findPrivateChatByTargetUserId(const QString &userId) const;
    // Writes the row to the store right after the current step.
    void updateChatInCache(const ChatItem &item);
    void safeSetState(const std::function<ChatListState(ChatListState)> &transform);
    std::optional<QString> getCurrentUserId() const;
    void moveToTop(const ChatItem &item);
    // Drops the row of that id from both sections.
    void dropChat(const QString &chatId);
    // Puts the row first in its section, dropping any other row of its id.
    void putFirst(const ChatItem &item);
    void clearTypingForChat(const QString &chatId);
    void clearAllTyping();
    // Runs `step` after `delay` unless the list is gone or disposed by then.
    void scheduleAlive(Scheduler::Duration delay, std::function<void(ChatListNotifier &)> step);

    std::shared_ptr<ChatService> m_chatService;
    std::shared_ptr<WebSocketService> m_webSocketService;
    ProviderContainer &m_container;
    Scheduler &m_scheduler;
    std::optional<Scheduler::TimePoint> m_lastLoadAt;
    // The load a dropped loadFromServer left for the end of the debounce window.
    SingleTimer m_trailingLoad;

    // Live-update state, used by the socket handlers.
    QStringList m_handlerIds; // in registration order
    // Chat id → typists, user id and display name, the most recent last.
    QHash<QString, QList<std::pair<QString, QString>>> m_typingUsers;
    QHash<QString, Scheduler::TimerId> m_typingTimers; // chat id + ":" + user id → expiry
    QSet<QString> m_seenMessageIds;
    QStringList m_seenMessageOrder; // the same ids, oldest first
    bool m_prefetchingMissed = false;
    // Deferred row writes, one transaction per event-loop pass.
    ChatRowWriteBatch m_rowWrites;
};

} // namespace lanmere
