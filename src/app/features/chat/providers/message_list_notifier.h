#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/ws_handler_registry.h"
#include "core/state/notifier.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/providers/message_list_preferences.h"

namespace lanmere {

class ApiClient;
class ChatService;
class WebSocketService;

// The messages of one chat, newest first: the stored copy, then the server's newest page,
// older pages on demand and a catch-up after a reconnect or a return to the screen. Every
// step that waits checks afterwards that the list is still alive and ends quietly if not.
class MessageListNotifier : public Notifier<QList<MessageItem>>
{
public:
    static constexpr int kPageSize = 30;
    static constexpr int kStoredPageSize = 50;
    static constexpr Scheduler::Duration kSaveDelay{200};
    static constexpr Scheduler::Duration kReadMarkDelay{100};
    static constexpr Scheduler::Duration kThumbnailDelay{500};
    static constexpr Scheduler::Duration kThumbnailInterval{50};
    static constexpr int kThumbnailCount = 5;

    MessageListNotifier(QString chatId, std::shared_ptr<ChatService> chatService,
                        std::shared_ptr<WebSocketService> webSocketService, std::shared_ptr<ApiClient> apiClient,
                        QString currentUserId, Scheduler &scheduler = Scheduler::global());
    ~MessageListNotifier() override;

    const QString &chatId() const { return m_chatId; }
    bool isActive() const { return m_isActive; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    std::optional<std::int64_t> oldestSeq() const { return m_oldestSeq; }

    // Active, then the full load.
    QCoro::Task<> initialize();
    // From inactive to active with items held, a catch-up follows on the next loop pass.
    void setActive(bool active);
    // The stored copy, then the server's newest page merged in. Never fails.
    QCoro::Task<> loadMessages();
    // The page before the oldest loaded server message; one at a time. Never fails.
    QCoro::Task<> loadMoreMessages();
    // The messages after the newest held seq go in front; a list of local items only
    // reloads instead. One at a time. Never fails.
    QCoro::Task<> deltaSyncAfterReconnect();

    // Marks incoming items up to `seq` read and tells the server, not waiting for it.
    void markAsReadUpToSeq(std::int64_t seq);
    void lockIncomingBurnMessagesUpToSeq(std::int64_t seq);
    // Fire-and-forget store write.
    void saveMessagesToLocal(const QList<MessageItem> &items);

    MessageListPreferences &preferences() { return m_preferences; }

    // Socket events (the handlers are registered by the constructor).
    // Applies one "reaction" frame: "add" once per user and emoji, "remove" all of them.
    void handleReactionEvent(const boost::json::object &frame);
    // Re-keys a stored message: the row of `oldId` goes, `item` is written.
    void persistMessageUpdate(const QString &oldId, const MessageItem &item);
    void addLocalReaction(const QString &messageId, const QString &emoji, const QString &userId,
                          const QString &userName);
    void removeLocalReaction(const QString &messageId, const QString &emoji, const QString &userId);
    // The item and its stored row become recalled; without a revoker the earlier one stays.
    void markMessageAsRevokedBy(const QString &messageId, const std::optional<QString> &revokerId);

    // --- Sending (message_list_sending.cpp) ---------------------------------------------

    // The offline queue gave the queued text up: its item becomes failed and is written.
    void markQueuedMessageFailed(const QString &messageId);

    // Removes the socket handlers; whatever still runs ends at its next wait.
    void dispose() override;

private:
    void setupWebSocketHandlers();
    // The nine registrations, in order, as registered and as removed.
    void forEachSocketHandler(const std::function<void(const QString &, const WSHandler &)> &visit) const;
    QCoro::Task<> onNewMessage(boost::json::object frame);
    QCoro::Task<> onMessageEdited(boost::json::object frame);
    void onMessageRevoked(const boost::json::object &frame);
    void onReadReceipt(const boost::json::object &frame);
    void onMessageBurned(const boost::json::object &frame);
    void addNewMessage(const Message &message);
    // The index of the optimistic item that an own message answers, when it has another id.
    std::optional<qsizetype> findEchoTarget(const Message &message, const MessageItem &incoming) const;
    void applyEditedMessage(const Message &message);
    void handleMessageEdited(const boost::json::object &frame);
    void markMessagesAsRead(std::int64_t seq);
    void clearHistoryFromEvent();
    static void checkAndRefreshWalletBubbles(const Message &message);
    bool isOwnChat(const boost::json::object &frame) const;

    // The item with that local id becomes failed and is written; no such item, nothing.
    void updateMessageStatus(const QString &localId);

    void loadFromLocal();
    QList<MessageItem> itemsFromMessages(const QList<Message> &messages) const;
    // The images and video thumbnails among the items into the image cache, 500 ms from
    // now and 50 ms apart.
    void prefetchMediaThumbnails(QList<MessageItem> items);
    void prefetchThumbnailsFrom(const QList<MessageItem> &items, qsizetype from);
    void scheduleAlive(Scheduler::Duration delay, std::function<void(MessageListNotifier &)> step);

    QString m_chatId;
    std::shared_ptr<ChatService> m_chatService;
    std::shared_ptr<WebSocketService> m_webSocketService;
    std::shared_ptr<ApiClient> m_apiClient;
    QString m_currentUserId;
    Scheduler &m_scheduler;
    MessageListPreferences m_preferences;
    bool m_isLoadingMore = false;
    bool m_hasMore = true;
    bool m_isActive = false;
    bool m_isDeltaSyncing = false;
    std::optional<std::int64_t> m_oldestSeq;

    WSHandler m_newMessageHandler;
    WSHandler m_messageRevokedHandler;
    WSHandler m_readReceiptHandler; // "read" and "read_receipt"
    WSHandler m_reactionHandler;
    WSHandler m_messageEditedHandler;
    WSHandler m_reconnectedHandler;
    WSHandler m_chatHistoryClearedHandler;
    WSHandler m_messageBurnedHandler;
};

} // namespace lanmere
