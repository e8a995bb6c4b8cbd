#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/api_multipart.h"
#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"
#include "core/services/api/message.h"
#include "core/services/api/ws_handler_registry.h"
#include "core/state/notifier.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/providers/message_list_preferences.h"

namespace lanmere {

class ApiClient;
class ChatService;
class OfflineMessageQueue;
class VideoThumbnailer;
class WebSocketService;

// The messages of one chat, newest first: the stored copy, then the server's newest page,
// older pages on demand and a catch-up after a reconnect or a return to the screen. Every
// step that waits checks afterwards that the list is still alive and ends quietly if not.
//
// Sends show their item at once and follow it by its local id; each holds the list for its
// whole run, so one that outlives the keep-alive still finishes its store writes. Create the
// list with std::make_shared.
class MessageListNotifier : public Notifier<QList<MessageItem>>, public std::enable_shared_from_this<MessageListNotifier>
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
    // The signed-in user the list was built for; empty when nobody is signed in.
    const QString &currentUserId() const { return m_currentUserId; }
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

    // --- Sending (message_list_sending.cpp, message_list_media_sending.cpp) ---------------

    static const QString kOwnSenderName; // "我"

    // An error text for the composer, or nothing. Offline, the text waits in the offline
    // queue (still sending); a network failure marks it failed and queues it; a refusal
    // removes it and gives the server's text.
    QCoro::Task<std::optional<QString>> sendTextMessage(QString text, QStringList mentions = {},
                                                        std::optional<chat::ReplyInfo> replyTo = std::nullopt);
    // Media sends: the item shows the local file until the upload and the send are done; any
    // failure leaves it failed.
    QCoro::Task<> sendImageMessage(QString path, std::optional<QString> caption = std::nullopt,
                                   std::optional<std::int64_t> width = std::nullopt,
                                   std::optional<std::int64_t> height = std::nullopt);
    // An image already on a server (a custom emoji): sent as it is, no upload.
    QCoro::Task<> sendImageByUrl(QString url);
    // A pasted PNG image.
    QCoro::Task<> sendImageFromBytes(QByteArray bytes);
    QCoro::Task<> sendVideoMessage(QString path);
    QCoro::Task<> sendVoiceMessage(QString path, std::int64_t durationMs);
    QCoro::Task<> sendFileMessage(QString path, QString fileName);
    // An error text for the composer, or nothing.
    QCoro::Task<std::optional<QString>> sendLocationMessage(QString address, double latitude, double longitude);
    // Local items of the wallet pages' red packets and transfers, until the server's message
    // replaces them; dropped when the list already holds the server's one.
    void addRedPacketMessage(const QString &body, const std::optional<QString> &senderAvatar, const QString &senderName);
    void addTransferMessage(const std::optional<QString> &senderAvatar, const QString &senderName, const QString &body);
    // The offline queue gave the queued text up: its item becomes failed and is written.
    void markQueuedMessageFailed(const QString &messageId);

    // For tests; by default the process's queue and the platform's thumbnailer. Both must
    // outlive the list.
    void setOfflineMessageQueue(OfflineMessageQueue &queue) { m_offlineQueue = &queue; }
    void setVideoThumbnailer(VideoThumbnailer &thumbnailer) { m_videoThumbnailer = &thumbnailer; }

    // --- Actions (message_list_actions.cpp) ------------------------------------------------

    // Each but the local delete asks the server first and changes the list only when it
    // accepted (code 0); the result says whether it did.
    QCoro::Task<bool> editMessage(QString messageId, QString newText);
    // On this device only: the item, its stored row and its burn state go, and the id is
    // remembered so no later load shows it again.
    QCoro::Task<> deleteMessage(QString messageId);
    // Re-sends a rebuilt copy to the target chat, or asks the server to forward a message
    // that is not loaded or cannot be rebuilt.
    QCoro::Task<bool> forwardMessage(QString messageId, QString targetChatId);
    QCoro::Task<bool> revokeMessage(QString messageId);
    QCoro::Task<bool> addReaction(QString messageId, QString emoji, QString userName);
    QCoro::Task<bool> removeReaction(QString messageId, QString emoji);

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
    // The optimistic item becomes the server's message (`apply` sets the sent media) and its
    // stored row is re-keyed; when another item already holds the server id, the optimistic
    // one and its row go instead. No such item, nothing.
    void updateLocalMessage(const QString &localId, const Message &sent,
                            const std::function<void(MessageItem &)> &apply = {});
    void updateUploadProgress(const QString &localId, double fraction);
    // Removes the item from the list and its row from the store.
    void dropItem(const QString &localId);
    MessageItem optimisticItem(MessageItemType type, QString content) const;
    // A text's or location's reply applied: sent, failed, or refused (the item and its row
    // go; the server's text, maybe empty, is returned).
    std::optional<QString> settleSend(const QString &localId, const std::optional<ApiResponse<Message>> &reply);
    // Puts the item at the front and, unless told not to, writes it.
    void showOptimistic(const MessageItem &item, bool write = true);
    // Sends the content under the local id: the item becomes the server's message (`apply`
    // sets the sent media) or failed.
    QCoro::Task<> completeSend(QString localId, MessageContent content, std::int64_t type,
                               std::function<void(MessageItem &)> apply);
    void addWalletOptimisticMessage(const MessageItem &item);
    MessageItem walletItem(const char *prefix, MessageItemType type, const QString &body,
                           const std::optional<QString> &senderAvatar, const QString &senderName) const;
    OfflineMessageQueue &offlineQueue() const;
    // Sends a message content under the local id; nothing when the chat service raised.
    QCoro::Task<std::optional<ApiResponse<Message>>> requestSend(QString localId, MessageContent content, std::int64_t type,
                                                                 std::optional<ReplyInfo> replyTo = std::nullopt,
                                                                 std::optional<QStringList> mentions = std::nullopt);
    // Uploads the form (progress to the item when `trackProgress`); the reply's data object
    // when it carries a non-empty text "url", else nothing.
    QCoro::Task<std::optional<boost::json::object>> uploadForm(QString localId, ApiPath path, MultipartForm form,
                                                               bool trackProgress = false);
    // The body of an edit applied to the items of that id; the changed items.
    QList<MessageItem> applyLocalEdit(const QString &messageId, const QString &content);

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

    OfflineMessageQueue *m_offlineQueue = nullptr;
    VideoThumbnailer *m_videoThumbnailer = nullptr;
};

} // namespace lanmere
