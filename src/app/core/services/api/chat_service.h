#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"
#include "core/services/api/chat.h"
#include "core/services/api/chat_announcement.h"
#include "core/services/api/chat_media.h"
#include "core/services/api/chat_member.h"
#include "core/services/api/join_request.h"
#include "core/services/api/message.h"
#include "core/services/api/message_search.h"
#include "core/services/api/mute_status.h"
#include "core/services/api/system_settings.h"
#include "core/services/api/user_chat.h"

namespace lanmere {

class ApiClient;
class E2EEService;
class SystemSettingsService;

// The one client of the chat and message endpoints. It holds the shared REST client, the
// encryption service and the settings service, and nothing else. Create it with
// std::make_shared: an operation keeps the service alive until it ends.
//
// Every operation gives the REST client's result. The service adds code 460 with a text
// for the user when it refuses a send or an edit itself, and then posts nothing. A
// successful reply whose message or list breaks the reading rules gives -1 "发生未知错误"
// without data: a read failure. The list operations tell it from a failed request, which
// carries an empty list, by the missing list.
//
// Sends and edits follow the server's message crypto mode, read with a forced settings
// refresh each time: plain and compatible send in the clear, strict seals types 1–6 and 10
// and refuses the others. A refusal caused by a mode change is retried once after the
// settings have been fetched again.
//
// The operations live in files by area: chat_service_chats.cpp, chat_service_messages.cpp,
// chat_service_search.cpp;
// what they share is in chat_service_p.h.
class ChatService : public std::enable_shared_from_this<ChatService>
{
public:
    ChatService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<E2EEService> e2ee,
                std::shared_ptr<SystemSettingsService> systemSettings);

    // --- Messages ------------------------------------------------------------------------

    // POST "/message/send"; the sent message, decrypted like a pushed one. `msgId` is the
    // optimistic item's local id (an empty one is not sent); an empty mention list is sent.
    QCoro::Task<ApiResponse<Message>> sendMessage(QString chatId, MessageContent content, std::int64_t type,
                                                  std::optional<QString> msgId = std::nullopt,
                                                  std::optional<ReplyInfo> replyTo = std::nullopt,
                                                  std::optional<QStringList> mentions = std::nullopt,
                                                  bool allowModeRetry = true);
    // A server message (a reply's or a "new_message" frame's) with its sealed body opened;
    // one that cannot be opened keeps a non-empty plain content or becomes a text with a
    // placeholder. Nothing when the message breaks the reading rules (logged by field).
    QCoro::Task<std::optional<Message>> parseIncomingMessage(boost::json::object json);
    // GET "/message/list", 30 a page, the older ones before `beforeSeq` when given.
    QCoro::Task<ApiResponse<QList<Message>>> getMessages(QString chatId,
                                                         std::optional<std::int64_t> beforeSeq = std::nullopt);
    // POST "/message/sync": the messages after `lastSeq`.
    QCoro::Task<ApiResponse<QList<Message>>> syncMessages(QString chatId, std::int64_t lastSeq);
    QCoro::Task<ApiResponse<>> markAsRead(QString chatId, std::int64_t msgSeq);
    QCoro::Task<ApiResponse<>> editMessage(QString chatId, QString msgId, QString newText, bool allowModeRetry = true);
    // The new message, read as it comes (a forward is not opened here).
    QCoro::Task<ApiResponse<Message>> forwardMessage(QString sourceChatId, QString sourceMsgId, QString targetChatId);
    QCoro::Task<ApiResponse<>> revokeMessage(QString chatId, QString msgId);
    QCoro::Task<ApiResponse<>> addReaction(QString chatId, QString msgId, QString emoji);
    QCoro::Task<ApiResponse<>> removeReaction(QString chatId, QString msgId, QString emoji);
    QCoro::Task<ApiResponse<>> pinMessage(QString chatId, QString messageId);
    QCoro::Task<ApiResponse<>> unpinMessage(QString chatId);
    // The reply's data as it came.
    QCoro::Task<ApiResponse<>> getPinnedMessage(QString chatId, GetThrottle throttle = GetThrottle::Refuse);

    // --- Chats, members and announcements ------------------------------------------------

    // A group's settings as its editor saves them.
    struct GroupSettings
    {
        std::optional<QString> avatar;
        bool canAddMembers = false;
        bool canPinMessages = false;
        bool canSendLinks = true;
        bool canSendMedia = true;
        bool canSendMessage = true;
        bool memberProtection = false;
        bool joinApproval = false;
        bool isPublic = false;
        QString description;
        QString name;
        std::optional<QString> username;
    };

    QCoro::Task<ApiResponse<Chat>> createChat(ChatType type, std::optional<QString> name = std::nullopt,
                                              std::optional<QString> description = std::nullopt,
                                              std::optional<QStringList> memberIds = std::nullopt,
                                              bool isPublic = false, std::optional<QString> avatar = std::nullopt);
    // The private chat with that user, made by the server when there is none yet: the bare
    // reply, whose "uuid" names the chat.
    QCoro::Task<ApiResponse<>> createPrivateChat(QString memberId);
    QCoro::Task<ApiResponse<Chat>> getChat(QString chatId);
    // Every page of "/chat/list", 100 a page, at most 50 pages. A page failing after earlier
    // ones succeeded still gives code 0 "success" with the rows read so far, marked incomplete.
    QCoro::Task<ApiResponse<UserChatList>> getChatList();
    QCoro::Task<ApiResponse<QList<ChatMember>>> getMembers(QString chatId);
    QCoro::Task<ApiResponse<QList<ChatMember>>> searchMembers(QString chatId, QString keyword);
    QCoro::Task<ApiResponse<MuteStatus>> getMuteStatus(QString chatId, QString userId);
    QCoro::Task<ApiResponse<>> joinChat(QString chatId);
    QCoro::Task<ApiResponse<>> leaveChat(QString chatId);
    QCoro::Task<ApiResponse<>> hideChat(QString chatId);
    // The new unread count, mute flag and pin flag the server reports.
    QCoro::Task<ApiResponse<std::int64_t>> toggleUnread(QString chatId);
    QCoro::Task<ApiResponse<bool>> toggleMuteChat(QString chatId);
    QCoro::Task<ApiResponse<bool>> togglePin(QString chatId);
    QCoro::Task<ApiResponse<Chat>> updateChat(QString chatId, GroupSettings settings);
    QCoro::Task<ApiResponse<QList<JoinRequest>>> getJoinRequests(QString chatId,
                                                                 GetThrottle throttle = GetThrottle::Refuse);
    QCoro::Task<ApiResponse<>> reviewJoinRequest(QString chatId, QString requestId, bool approve);
    QCoro::Task<ApiResponse<AnnouncementListResult>> getAnnouncements(QString chatId, std::int64_t page,
                                                                      std::int64_t pageSize);
    QCoro::Task<ApiResponse<>> createAnnouncement(QString chatId, QString content);
    QCoro::Task<ApiResponse<>> updateAnnouncement(QString chatId, std::int64_t announcementId, QString content);
    QCoro::Task<ApiResponse<>> deleteAnnouncement(QString chatId, std::int64_t announcementId);
    QCoro::Task<ApiResponse<>> clearChatHistory(QString chatId);
    QCoro::Task<ApiResponse<>> clearChatHistoryForBoth(QString chatId);

    // --- Search and shared media ---------------------------------------------------------

    QCoro::Task<ApiResponse<SearchMessageResult>> searchMessages(QString chatId, QString keyword);
    // `kind` is "media", "link", "file" or "voice"; pages count from 1, 20 a page.
    QCoro::Task<ApiResponse<ChatMediaResult>> getChatMedia(QString chatId, QString kind, std::int64_t page);
    QCoro::Task<ApiResponse<ChatMediaCounts>> getChatMediaCounts(QString chatId);

private:
    enum class CryptoAction { Send, Edit };

    QCoro::Task<MessageCryptoMode> loadMessageCryptoMode();
    // The settings fetched again after a refusal caused by a mode change; it waits out the
    // REST client's repeat window, so the retry sees the mode the server has now.
    QCoro::Task<> refreshMessageCryptoMode();
    QCoro::Task<std::optional<QList<Message>>> parseMessageList(boost::json::array list);
    QCoro::Task<ApiResponse<>> post(ApiPath path, boost::json::object body);
    QCoro::Task<ApiResponse<QList<ChatMember>>> getMemberList(ApiPath path, QueryParameters query);

    // Whether a refusal's message says the crypto mode changed under the send or edit.
    static bool shouldRetryAfterCryptoModeRefresh(const QString &message, CryptoAction action);
    // A sealing failure's text, trimmed, without an "Exception:" prefix; the fallback when empty.
    static QString normalizeCryptoExceptionMessage(const QString &failure, const QString &fallback);
    // The text shown when sealing failed in strict mode.
    static QString strictCryptoFailureMessage(const QString &failure, CryptoAction action);

    std::shared_ptr<ApiClient> m_apiClient;
    std::shared_ptr<E2EEService> m_e2ee;
    std::shared_ptr<SystemSettingsService> m_systemSettings;
};

} // namespace lanmere
