/*
 * Changes the chat list for the user's own actions: editing a row, toggling pin, mute or unread,
 * and deleting, leaving, joining or creating a chat. The toggles and deleteChat change the list
 * first and ask the server afterwards; a failed toggle puts the captured row back, a failed delete
 * does not. Hiding, leaving, joining and creating wait for the reply and touch the list only then.
 * The notifier may be gone when a coroutine resumes, so those that use it after waiting hold a
 * QPointer to it, and services are copied into local shared pointers before the wait.
 */
#include "features/chat/providers/chat_list_notifier.h"

#include <QPointer>

#include <boost/json/value.hpp>

#include "core/services/api/api_response.h"
#include "core/services/api/chat.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/websocket_service.h"
#include "features/chat/providers/chat_list_store.h"

namespace lanmere {

namespace {

QString failureText(const QString &message, const char *fallback)
{
    // The fallback is decoded as UTF-8 because the callers pass Chinese literals, which a Latin-1
    // conversion would garble.
    return message.isEmpty() ? QString::fromUtf8(fallback) : message;
}

// The row of a chat this client just created or joined, before its shown fields.
ChatItem newChatRow(const QString &id, const Chat &chat, ChatItemType type)
{
    ChatItem row;
    // The id is passed apart from the chat because a joined chat is listed under the caller's id,
    // while a created one takes chat.uuid.
    row.id = id;
    row.type = type;
    row.createdAt = chat.createdAt;
    return row;
}

} // namespace

// --- List only ----------------------------------------------------------------------------

void ChatListNotifier::updateChat(const ChatItem &item)
{
    if (isDisposed())
        return;
    // Rows are replaced where they stand, in whichever section holds the id. A changed isPinned
    // would therefore not move the row to the other section, which is why togglePin does not come
    // through here.
    safeSetState([&](ChatListState next) {
        for (QList<ChatItem> *section : {&next.pinnedChats, &next.regularChats}) {
            for (ChatItem &row : *section) {
                if (row.id == item.id)
                    row = item;
            }
        }
        return next;
    });
    // Runs even if no listed row had this id, so the cache is updated either way.
    updateChatInCache(item);
}

void ChatListNotifier::markAsRead(const QString &chatId)
{
    // Sends no request from here; an unknown id is ignored.
    if (const std::optional<ChatItem> row = findChatById(chatId)) {
        ChatItem::Changes read;
        read.unreadCount = 0;
        updateChat(row->copyWith(read));
    }
}

void ChatListNotifier::updateLastMessage(const QString &chatId, const QString &text, MessageContentType kind)
{
    // Goes through moveToTop rather than updateChat, since the new time also changes where the row
    // belongs.
    if (const std::optional<ChatItem> row = findChatById(chatId)) {
        ChatItem::Changes sent;
        sent.lastMessage = text;
        sent.lastMessageTime = Timestamp::now();
        // A field left unset in Changes keeps the row's value, so clearing needs its own flag.
        // Without it the previous sender would stay beside the new text.
        sent.clearLastMessageSender = true;
        sent.lastMessageType = kind;
        moveToTop(row->copyWith(sent));
    }
}

void ChatListNotifier::removeChat(const QString &chatId)
{
    // Local removal only. The socket's chat_deleted and chat_left events end here, when the server
    // already knows.
    if (isDisposed())
        return;
    clearTypingForChat(chatId);
    dropChat(chatId);
}

void ChatListNotifier::updatePrivateChatDisplayName(const QString &displayName, const QString &userId)
{
    const QString name = displayName.trimmed();
    // A blank name would leave a row without a title, and an empty user id could match a row whose
    // peer id is held as an empty string.
    if (isDisposed() || userId.isEmpty() || name.isEmpty())
        return;
    // Filled by reference inside the updater and read after it, so the cache is written once the
    // new state is in place.
    QList<ChatItem> renamed;
    safeSetState([&](ChatListState next) {
        for (QList<ChatItem> *section : {&next.pinnedChats, &next.regularChats}) {
            for (ChatItem &row : *section) {
                // The id may be the peer's uuid or record id, so both are compared. Rows that
                // already carry the name are skipped, which spares them a cache write.
                if (row.type == ChatItemType::Private && (row.peerUuid == userId || row.peerUserId == userId)
                    && row.name != name) {
                    ChatItem::Changes rename;
                    rename.name = name;
                    row = row.copyWith(rename);
                    renamed.append(row);
                }
            }
        }
        return next;
    });
    for (const ChatItem &row : std::as_const(renamed))
        updateChatInCache(row);
}

// --- Optimistic toggles -------------------------------------------------------------------

QCoro::Task<ChatOperationResult> ChatListNotifier::togglePin(QString chatId)
{
    // A copy of the row before the change, used again below as the rollback value. A disposed list
    // or an unknown chat gives an empty result, the same as success.
    const std::optional<ChatItem> captured = isDisposed() ? std::nullopt : findChatById(chatId);
    if (!captured)
        co_return ChatOperationResult{};
    // Turns null when the notifier is destroyed during the wait. The chat id is a by-value
    // parameter for a similar reason: the coroutine frame keeps its own copy.
    const QPointer<ChatListNotifier> self(this);
    ChatItem::Changes pin;
    pin.isPinned = !captured->isPinned;
    // updateChat would keep a newly pinned row among the regular ones, so the row is placed anew
    // instead.
    putFirst(captured->copyWith(pin));
    // Keeps the service alive until the reply, even if the notifier releases its own pointer
    // meanwhile.
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<bool>> request = chatService->togglePin(chatId);
    const ApiResponse<bool> reply = co_await std::move(request);
    // Only success is examined; the bool in the reply is not compared with the pin state already
    // shown.
    if (reply.isSuccess())
        co_return ChatOperationResult{};
    // The pointer has to be tested first, because isDisposed() is itself a call on the notifier.
    if (self && !isDisposed())
        putFirst(*captured);
    co_return ChatOperationResult{std::nullopt, failureText(reply.message(), "置顶操作失败")};
}

QCoro::Task<> ChatListNotifier::toggleMute(QString chatId)
{
    const std::optional<ChatItem> captured = isDisposed() ? std::nullopt : findChatById(chatId);
    if (!captured)
        co_return;
    const QPointer<ChatListNotifier> self(this);
    ChatItem::Changes mute;
    mute.isMuted = !captured->isMuted;
    // The row stays in its section and position, so replacing it in place is enough, unlike for a
    // pin.
    updateChat(captured->copyWith(mute));
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<bool>> request = chatService->toggleMuteChat(chatId);
    const ApiResponse<bool> reply = co_await std::move(request);
    // No isDisposed() test is needed here, since updateChat makes it. The caller gets no message;
    // a failure shows only as the row changing back.
    if (!reply.isSuccess() && self)
        updateChat(*captured);
}

QCoro::Task<> ChatListNotifier::toggleUnread(QString chatId)
{
    const std::optional<ChatItem> captured = isDisposed() ? std::nullopt : findChatById(chatId);
    if (!captured)
        co_return;
    const QPointer<ChatListNotifier> self(this);
    ChatItem::Changes unread;
    // Any unread count becomes 0 and 0 becomes 1: a row with 5 unread goes to 0, and a failed
    // request brings the 5 back.
    unread.unreadCount = captured->unreadCount == 0 ? 1 : 0;
    updateChat(captured->copyWith(unread));
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<std::int64_t>> request = chatService->toggleUnread(chatId);
    // The number in the reply is not used; the count set above stays until something else updates
    // the row.
    const ApiResponse<std::int64_t> reply = co_await std::move(request);
    if (!reply.isSuccess() && self)
        updateChat(*captured);
}

// --- Removing chats -----------------------------------------------------------------------

QCoro::Task<std::pair<bool, std::optional<QString>>> ChatListNotifier::deleteChat(QString chatId)
{
    using Result = std::pair<bool, std::optional<QString>>;
    if (isDisposed())
        co_return Result{false, std::nullopt};
    // The typing state, the row and the stored copy all go before the request is sent. If the
    // server refuses, the caller gets its message but the chat stays off the list.
    clearTypingForChat(chatId);
    dropChat(chatId);
    chat_list::deleteStoredChat(chatId);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->hideChat(chatId);
    const ApiResponse<> reply = co_await std::move(request);
    // Nothing past the wait uses the notifier, so this coroutine needs no QPointer.
    if (reply.isSuccess())
        co_return Result{true, std::nullopt};
    co_return Result{false, reply.message()};
}

QCoro::Task<bool> ChatListNotifier::hideChatFromServer(QString chatId)
{
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->hideChat(chatId);
    const ApiResponse<> reply = co_await std::move(request);
    // False means the row was not dropped here. That includes the case where the server did hide
    // the chat but the list was gone by the time it answered.
    if (!self || isDisposed() || !reply.isSuccess())
        co_return false;
    dropChat(chatId);
    co_return true;
}

QCoro::Task<std::pair<bool, std::optional<QString>>> ChatListNotifier::leaveChatFromServer(QString chatId)
{
    using Result = std::pair<bool, std::optional<QString>>;
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->leaveChat(chatId);
    const ApiResponse<> reply = co_await std::move(request);
    // False without a message tells the caller that the list went away, as opposed to a refusal,
    // which carries the server's message.
    if (!self || isDisposed())
        co_return Result{false, std::nullopt};
    if (!reply.isSuccess())
        co_return Result{false, reply.message()};
    dropChat(chatId);
    co_return Result{true, std::nullopt};
}

// --- Joining and creating -----------------------------------------------------------------

QCoro::Task<JoinChatResult> ChatListNotifier::joinChatFromServer(QString chatId)
{
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->joinChat(chatId);
    const ApiResponse<> reply = co_await std::move(request);
    if (!self || isDisposed())
        co_return JoinChatResult{};
    if (!reply.isSuccess())
        co_return JoinChatResult{false, reply.message(), false, std::nullopt};
    // Starts as a plain success; the optional reply fields below only refine it.
    JoinChatResult result{true, std::nullopt, false, std::nullopt};
    if (reply.data() && reply.data()->is_object()) {
        const boost::json::object &data = reply.data()->get_object();
        // A missing field or one of another type counts as false, so a numeric 1 would not ask for
        // approval.
        if (const boost::json::value *approval = data.if_contains("requires_approval"))
            result.requiresApproval = approval->is_bool() && approval->get_bool();
        if (const boost::json::value *message = data.if_contains("message"); message && message->is_string()) {
            const boost::json::string &text = message->get_string();
            result.message = QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
    }
    // While approval is pending there is no row to show. onJoinApproved reloads the list when the
    // approval arrives.
    if (result.requiresApproval)
        co_return result;
    QCoro::Task<ApiResponse<Chat>> fetch = chatService->getChat(chatId);
    const ApiResponse<Chat> joined = co_await std::move(fetch);
    // The join itself has succeeded by now, so the caller still gets the success result even
    // though the list is gone.
    if (!self || isDisposed())
        co_return result;
    // The list is searched after both waits, because a socket event may have added the chat in the
    // meantime and a second row would repeat its id.
    if (joined.isSuccess() && joined.data() && !findChatById(chatId)) {
        // Listed under the id the caller joined with: the one the reload below lists it under.
        const Chat &chat = *joined.data();
        ChatItem row = newChatRow(chatId, chat, ChatItemType(chat.type));
        row.name = chat.name.value_or(QStringLiteral("未知"));
        row.avatar = chat.avatar;
        row.lastMessageTime = Timestamp::now();
        putFirst(row);
    }
    // Runs even if fetching the details failed, so a joined chat without a row yet can still come
    // in with the reload.
    refresh();
    co_return result;
}

ChatItem ChatListNotifier::listCreatedChat(const ChatItem &fresh)
{
    // The server may announce the chat through a new_chat event before the create request returns.
    // The row already listed then wins, and callers must go on with the returned row rather than
    // their own.
    if (std::optional<ChatItem> held = findChatById(fresh.id))
        return *held;
    putFirst(fresh);
    updateChatInCache(fresh);
    return fresh;
}

QCoro::Task<std::optional<ChatItem>> ChatListNotifier::createPrivateChatFromServer(std::optional<QString> avatar,
                                                                                   QString targetUserId, QString name)
{
    // An existing conversation with this user is reused without any request.
    if (std::optional<ChatItem> existing = findPrivateChatByTargetUserId(targetUserId))
        co_return existing;
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    // Held locally so that the subscription below still happens when the notifier is gone.
    const std::shared_ptr<WebSocketService> socket = m_webSocketService;
    QCoro::Task<ApiResponse<Chat>> request
        = chatService->createChat(ChatType::Private, std::nullopt, std::nullopt, QStringList{targetUserId});
    const ApiResponse<Chat> reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data())
        co_return std::nullopt;
    const Chat &chat = *reply.data();
    ChatItem row = newChatRow(chat.uuid, chat, ChatItemType::Private);
    // Title and picture come from the caller, not from the reply.
    row.name = name;
    row.avatar = avatar;
    // A uuid has dashes; the record id is a number.
    (targetUserId.contains(QLatin1Char('-')) ? row.peerUuid : row.peerUserId) = targetUserId;
    // Without a list the row is still subscribed and returned, only not listed.
    if (self)
        row = listCreatedChat(row);
    socket->subscribeChats({row.id});
    co_return row;
}

QCoro::Task<ChatOperationResult> ChatListNotifier::createGroupFromServer(std::optional<QString> avatar, bool isPublic,
                                                                         QStringList memberIds, QString name)
{
    // The arguments are reordered for the shared routine, which takes type and name first. A group
    // passes no description.
    QCoro::Task<ChatOperationResult> create
        = createRoomFromServer(ChatType::Group, std::move(name), std::nullopt, std::move(memberIds), isPublic,
                               std::move(avatar));
    co_return co_await std::move(create);
}

QCoro::Task<ChatOperationResult> ChatListNotifier::createChannelFromServer(std::optional<QString> avatar,
                                                                           std::optional<QString> description,
                                                                           bool isPublic, QString name)
{
    // A channel passes no members; the shared routine fills in the creator itself.
    QCoro::Task<ChatOperationResult> create = createRoomFromServer(
        ChatType::Channel, std::move(name), std::move(description), std::nullopt, isPublic, std::move(avatar));
    co_return co_await std::move(create);
}

QCoro::Task<ChatOperationResult> ChatListNotifier::createRoomFromServer(ChatType type, QString name,
                                                                        std::optional<QString> description,
                                                                        std::optional<QStringList> memberIds,
                                                                        bool isPublic, std::optional<QString> avatar)
{
    const bool isGroup = type == ChatType::Group;
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    const std::shared_ptr<WebSocketService> socket = m_webSocketService;
    // Nothing is moved into this call, since name, description and memberIds are read again below
    // to build the row.
    QCoro::Task<ApiResponse<Chat>> request = chatService->createChat(type, name, description, memberIds, isPublic, avatar);
    const ApiResponse<Chat> reply = co_await std::move(request);
    if (!reply.isSuccess())
        co_return ChatOperationResult{std::nullopt, failureText(reply.message(), isGroup ? "创建群组失败" : "创建频道失败")};
    // Success without a chat in the reply gives an empty result, with neither a row nor an error.
    if (!reply.data())
        co_return ChatOperationResult{};
    const Chat &chat = *reply.data();
    ChatItem row = newChatRow(chat.uuid, chat, isGroup ? ChatItemType::Group : ChatItemType::Channel);
    // The server's name wins; the typed one is used only if the reply has none.
    row.name = chat.name.value_or(name);
    row.avatar = chat.avatar;
    // A local preview, so the new row is not blank before its first message.
    row.lastMessage = isGroup ? QStringLiteral("群组已创建") : QStringLiteral("频道已创建");
    row.lastMessageTime = Timestamp::now();
    // A channel counts its creator until the server's count arrives.
    row.memberIds = isGroup ? memberIds.value_or(QStringList()) : QStringList{QStringLiteral("me")};
    if (!isGroup)
        row.description = description;
    if (self)
        row = listCreatedChat(row);
    socket->subscribeChats({row.id});
    co_return ChatOperationResult{row, std::nullopt};
}

} // namespace lanmere
