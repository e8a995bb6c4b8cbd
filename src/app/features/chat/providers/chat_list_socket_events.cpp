// The chat list's socket handlers: the registration table, and the events that change, drop
// or refetch single chats.

#include "features/chat/providers/chat_list_notifier.h"

#include <QPointer>

#include <boost/json/object.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/websocket_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

namespace {

// A non-empty media reference as its URL; an empty one stays empty.
std::optional<QString> mediaUrlOf(const std::optional<QString> &reference)
{
    // Absent and empty are kept apart: absent leaves a row's avatar alone, while empty replaces
    // it.
    if (!reference || reference->isEmpty())
        return reference;
    return ApiConfig::getMediaUrl(reference);
}

// What a "user_profile" frame says of a user.
struct PeerProfile
{
    // An optional without a value means the frame did not mention the field, and the row keeps
    // what it has.
    std::optional<QString> avatar;
    std::optional<QString> emojiAvatar;
    // Here an empty string plays that part, so a profile frame cannot blank a name.
    QString name;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    QString userId;
};

bool isProfileOf(const ChatItem &item, const QString &userId)
{
    // Frames may identify the peer by uuid or by record id, so either match counts. Groups and
    // channels never match.
    return item.type == ChatItemType::Private && (item.peerUuid == userId || item.peerUserId == userId);
}

// The user's private row with the new name (unless empty) and every value the frame gave.
ChatItem applyProfileUpdateToChat(const ChatItem &item, const PeerProfile &update)
{
    if (!isProfileOf(item, update.userId))
        return item;
    ChatItem::Changes changes;
    if (!update.name.isEmpty())
        changes.name = update.name;
    changes.avatar = update.avatar;
    changes.emojiAvatar = update.emojiAvatar;
    changes.nicknameColor = update.nicknameColor;
    changes.premiumType = update.premiumType;
    return item.copyWith(changes);
}

} // namespace

void ChatListNotifier::setupWebSocketHandlers()
{
    // Drops earlier registrations first; otherwise a second setup would have each frame handled
    // twice.
    cleanupHandlers();
    using Handle = void (ChatListNotifier::*)(const boost::json::object &);
    // Maps the type name on the wire to a member function. Deleted and left chats share one
    // handler, as both just remove the row. A new event needs an entry here and a handler with the
    // same signature.
    static const std::pair<const char *, Handle> table[] = {
        {"new_message", &ChatListNotifier::onNewMessage},
        {"typing", &ChatListNotifier::handleTypingEvent},
        {"new_chat", &ChatListNotifier::handleNewChat},
        {"reconnected", &ChatListNotifier::onReconnected},
        {"read", &ChatListNotifier::onRead},
        {"read_sync", &ChatListNotifier::onReadSync},
        {"chat_deleted", &ChatListNotifier::onChatRemoved},
        {"chat_hidden", &ChatListNotifier::onChatHidden},
        {"chat_history_cleared", &ChatListNotifier::onChatHistoryCleared},
        {"chat_left", &ChatListNotifier::onChatRemoved},
        {"profile_updated", &ChatListNotifier::onProfileUpdated},
        {"user_profile", &ChatListNotifier::onUserProfile},
        {"join_approved", &ChatListNotifier::onJoinApproved},
        {"join_rejected", &ChatListNotifier::onJoinRejected},
        {"chat_update", &ChatListNotifier::onChatUpdate},
        {"user_status", &ChatListNotifier::onUserStatus},
        {"message_edited", &ChatListNotifier::onMessageEdited},
        {"message_revoked", &ChatListNotifier::onMessageRevoked},
        {"member_mute_status_changed", &ChatListNotifier::onMemberMuteStatusChanged},
        {"chat_permissions_updated", &ChatListNotifier::onChatPermissionsUpdated},
    };
    // The callbacks capture this pointer by value rather than the bare notifier, as the socket
    // service may outlive it. Calling through a member function pointer needs the raw pointer,
    // hence self.data() below.
    const QPointer<ChatListNotifier> self(this);
    for (const auto &[type, handle] : table) {
        // Every handler goes quiet once the list is disposed, even if the socket still calls it.
        m_handlerIds.append(m_webSocketService->registerHandler(
            QString::fromLatin1(type), [self, handle](const boost::json::object &frame) {
                if (self && !self->isDisposed())
                    (self.data()->*handle)(frame);
            }));
    }
}

void ChatListNotifier::onNewMessage(const boost::json::object &frame)
{
    onNewMessageFrame(frame);
}

void ChatListNotifier::onMessageEdited(const boost::json::object &frame)
{
    onMessageEditedFrame(frame);
}

void ChatListNotifier::onReconnected(const boost::json::object &)
{
    onWebSocketReconnectedResume();
}

void ChatListNotifier::onRead(const boost::json::object &)
{
    // Read receipts of others change nothing on the list.
}

void ChatListNotifier::onReadSync(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    // Fields are read before ok() is asked, since its answer covers the reads made so far. The
    // handlers below follow the same order.
    const std::optional<QString> chatId = fields.text("chat_id");
    if (!fields.ok() || !chatId)
        return;
    // A row already at 0 is left alone, which spares a state change and a cache write when another
    // device repeats the event.
    if (const std::optional<ChatItem> row = findChatById(*chatId); row && row->unreadCount > 0) {
        ChatItem::Changes read;
        read.unreadCount = 0;
        updateChat(row->copyWith(read));
    }
}

void ChatListNotifier::onChatRemoved(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    if (fields.ok() && chatId)
        removeChat(*chatId);
}

void ChatListNotifier::onChatHidden(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    if (!fields.ok() || !chatId)
        return;
    clearTypingForChat(*chatId);
    dropChat(*chatId);
}

void ChatListNotifier::onChatHistoryCleared(const boost::json::object &frame)
{
    const SocketFrameFields fields(frame);
    const QString chatId = fields.any("chat_id").value_or(QString());
    // The chat stays listed after its history is cleared; only its preview, time, unread count and
    // message kind change. An unknown or missing id does nothing.
    const std::optional<ChatItem> row = chatId.isEmpty() ? std::nullopt : findChatById(chatId);
    if (!row)
        return;
    // A missing cleared_at is parsed as an empty string and yields no time, so the scheduler's
    // current time is used instead.
    const std::optional<Timestamp> clearedAt =
        Timestamp::parseIso8601(fields.any("cleared_at").value_or(QString()).toStdString());
    ChatItem::Changes cleared;
    // An empty string rather than no value, because an unset field would keep the old preview.
    cleared.lastMessage = QString();
    cleared.lastMessageTime = clearedAt.value_or(Timestamp::fromSchedulerTime(m_scheduler.now()));
    cleared.unreadCount = 0;
    cleared.lastMessageType = MessageContentType::Text;
    clearTypingForChat(chatId);
    updateChat(row->copyWith(cleared));
}

void ChatListNotifier::onProfileUpdated(const boost::json::object &)
{
    // Nothing is read from the frame. The current user is requested again if there is a session,
    // and the list is refreshed either way, without waiting for that request.
    if (const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider))
        session->getCurrentUser();
    silentRefresh(true);
}

void ChatListNotifier::onUserProfile(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    // The value is dropped; the read matters for ok(), so that a malformed avatar stops the frame
    // before any row changes.
    fields.text("avatar");
    if (!fields.ok())
        return;
    // The rows are updated first, whether or not a chat is open; the rest concerns only the open
    // chat's details.
    handleUserProfileUpdate(frame);
    const QString openChat = activeChatId.value_or(QString());
    if (openChat.isEmpty())
        return;
    const std::optional<QString> userId = fields.any("user_id");
    // A frame without chat_id compares unequal here, since openChat is known not to be empty.
    bool affectsOpenChat = fields.any("chat_id") == openChat;
    // A frame may name only the user. With user_id "42" and no chat_id, an open private chat whose
    // peerUserId is "42" is still refreshed.
    if (!affectsOpenChat && userId) {
        const std::optional<ChatItem> row = findChatById(openChat);
        affectsOpenChat = row && row->type == ChatItemType::Private
                          && (row->peerUuid == *userId || row->peerUserId == *userId);
    }
    if (affectsOpenChat)
        m_container.invalidate(chatDetailProvider(openChat));
}

void ChatListNotifier::onJoinApproved(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    // Read only so that ok() covers it; the name itself is not used.
    fields.text("name");
    if (!fields.ok())
        return;
    // joinChatFromServer adds no row while approval is pending, so the chat has to come from the
    // server now.
    loadFromServer();
    if (chatId)
        m_container.invalidate(chatDetailProvider(*chatId));
}

void ChatListNotifier::onJoinRejected(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    fields.text("name");
    // The list needs no change, as a pending request never got a row from the join; only the
    // chat's details are refreshed.
    if (fields.ok() && chatId)
        m_container.invalidate(chatDetailProvider(*chatId));
}

void ChatListNotifier::onChatUpdate(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    if (!fields.ok())
        return;
    // Without a chat id no details can be singled out, but the list is still reloaded below.
    if (chatId) {
        m_container.invalidate(chatDetailProvider(*chatId));
        m_container.invalidate(chatMembersProvider(*chatId));
    }
    loadFromServer();
}

void ChatListNotifier::onUserStatus(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> userId = fields.text("user_id");
    // Checked but not stored: the list rows hold no online state, so the chat's details are
    // refreshed instead.
    fields.boolean("is_online");
    if (!fields.ok() || !userId)
        return;
    for (const QList<ChatItem> *section : {&state().regularChats, &state().pinnedChats}) {
        for (const ChatItem &row : *section) {
            // Matches the uuid only, unlike the profile events, which also accept the record id.
            // The search ends at the first private chat found.
            if (row.type == ChatItemType::Private && row.peerUuid == *userId) {
                m_container.invalidate(chatDetailProvider(row.id));
                return;
            }
        }
    }
}

void ChatListNotifier::onMemberMuteStatusChanged(const boost::json::object &frame)
{
    // The pointer must refer into the frame itself, because the temporary reader is gone after
    // this statement.
    const boost::json::object *message = SocketFrameFields(frame).objectOrNull("message");
    // The fields may be nested under "message" or stand in the frame directly; a nested object is
    // used whenever there is one.
    SocketFrameFields fields(message ? *message : frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    const std::optional<QString> userId = fields.text("user_id");
    if (!fields.ok() || !chatId || !userId)
        return;
    // Keyed by chat and user together, so only this member's mute status is refreshed, while the
    // member list is refreshed for the whole chat.
    m_container.invalidate(myMuteStatusProvider({*chatId, *userId}));
    m_container.invalidate(chatMembersProvider(*chatId));
}

void ChatListNotifier::onChatPermissionsUpdated(const boost::json::object &frame)
{
    const boost::json::object *message = SocketFrameFields(frame).objectOrNull("message");
    // Stricter than the mute handler: the nested object is used only if it holds chat_id,
    // otherwise the outer frame is read.
    const bool fromMessage = message && message->contains("chat_id");
    SocketFrameFields fields(fromMessage ? *message : frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    if (fields.ok() && chatId)
        m_container.invalidate(chatDetailProvider(*chatId));
}

void ChatListNotifier::handleNewChat(const boost::json::object &frame)
{
    const boost::json::object *message = SocketFrameFields(frame).objectOrNull("message");
    if (!message)
        return;
    SocketFrameFields fields(*message);
    const std::optional<QString> id = fields.text("id");
    // A missing type counts as 1, a private chat.
    const std::int64_t type = fields.integer("type").value_or(1);
    const std::optional<QString> name = fields.text("name");
    const std::optional<QString> avatar = fields.text("avatar");
    // A chat already listed is skipped. Together with the check in listCreatedChat this keeps a
    // chat created here to one row, whichever of the reply and the event comes first.
    if (!fields.ok() || !id || findChatById(*id))
        return;
    ChatItem row;
    row.id = *id;
    row.name = name.value_or(QStringLiteral("未知"));
    row.avatar = mediaUrlOf(avatar);
    // 1 is private, 2 is a group, and any other number, such as 3, becomes a channel.
    row.type = type == 1 ? ChatItemType::Private : type == 2 ? ChatItemType::Group : ChatItemType::Channel;
    row.createdAt = Timestamp::fromSchedulerTime(m_scheduler.now());
    safeSetState([&](ChatListState next) {
        // Goes to the top of the regular section without sorting; the row has no message time yet
        // to sort by.
        next.regularChats.prepend(row);
        return next;
    });
}

void ChatListNotifier::handleUserProfileUpdate(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const QString userId = fields.any("user_id").value_or(QString());
    // ok() is not asked here, because onUserProfile has already checked the avatar before calling.
    const std::optional<QString> avatar = fields.text("avatar");
    if (isDisposed() || userId.isEmpty())
        return;
    const std::optional<QString> nickname = fields.any("nickname");
    // The nickname wins over the name. With neither, the empty string leaves the row's name
    // unchanged.
    const QString name = nickname ? *nickname : fields.any("name").value_or(QString());
    const PeerProfile update{mediaUrlOf(avatar), fields.any("emoji_avatar"), name, fields.any("nickname_color"),
                               fields.any("premium_type"), userId};
    QList<ChatItem> replaced;
    // The changes are made on a copy, so a frame about a user without a private chat here ends
    // below without a state change.
    ChatListState next = state();
    for (QList<ChatItem> *section : {&next.pinnedChats, &next.regularChats}) {
        for (ChatItem &row : *section) {
            if (isProfileOf(row, userId)) {
                row = applyProfileUpdateToChat(row, update);
                replaced.append(row);
            }
        }
    }
    if (replaced.isEmpty())
        return;
    // The updater ignores the state it is given and returns the prepared copy, which holds only as
    // long as nothing suspends between taking the copy and this call.
    safeSetState([&](ChatListState) { return next; });
    for (const ChatItem &row : replaced)
        updateChatInCache(row);
}

} // namespace lanmere
