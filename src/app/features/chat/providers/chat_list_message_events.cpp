// The chat list's pushed messages, edits and recalls, and the sound and toast of an incoming
// message.

#include "features/chat/providers/chat_list_notifier.h"

#include <QLoggingCategory>
#include <QPointer>

#include <boost/json/object.hpp>

#include <exception>

#include "core/services/api/chat_service.h"
#include "core/services/api/message.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/chat/providers/socket_frame_fields.h"
#include "features/chat/utils/system_message_text.h"

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcChatListEvents, "lanmere.chatlist")

constexpr qsizetype kSeenMessageLimit = 512;

// There is no default label, so a compiler that checks switches can point out a new ChatItemType;
// until it is handled, such a value gets the private-message tone.
NotificationType notificationTypeOf(ChatItemType type)
{
    switch (type) {
    case ChatItemType::Group:
        return NotificationType::groupMessage;
    case ChatItemType::Channel:
        return NotificationType::channelMessage;
    case ChatItemType::Private:
        break;
    }
    return NotificationType::privateMessage;
}

QString hiddenPreviewText(ChatItemType type)
{
    switch (type) {
    case ChatItemType::Group:
        return QStringLiteral("您收到一条群消息");
    case ChatItemType::Channel:
        return QStringLiteral("频道有新消息");
    case ChatItemType::Private:
        break;
    }
    return QStringLiteral("您收到一条新消息");
}

// An empty text counts as missing, so the row does not end up with a blank preview.
QString textOr(const Message &message, const char *fallback)
{
    const QString text = message.content.text.value_or(QString());
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

// The frame is taken by value because `raw` points into it and parsing may suspend; a reference
// could dangle by then. After the wait the notifier may be gone or disposed, so both are checked
// before a member is touched.
QCoro::Task<> ChatListNotifier::onNewMessageFrame(boost::json::object frame)
{
    const boost::json::value *raw = frame.if_contains("message");
    if (!raw || !raw->is_object())
        co_return;
    const QPointer<ChatListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<std::optional<Message>> parsing = chatService->parseIncomingMessage(raw->get_object());
    const std::optional<Message> message = co_await std::move(parsing);
    // A message that does not read was reported by field when it was parsed.
    if (!self || isDisposed() || !message)
        co_return;
    // Nothing awaits a useful result from a pushed frame, so a failure while applying it is logged
    // and the next frame can still be handled.
    try {
        handleNewMessage(*message);
    } catch (const std::exception &failure) {
        qCWarning(lcChatListEvents) << "pushed message not applied:" << failure.what();
    }
}

void ChatListNotifier::handleNewMessage(const Message &message)
{
    // Must come first: a message delivered twice would otherwise raise the unread count and sound
    // the tone again.
    if (!rememberMessageId(message.msgId))
        return;
    const std::optional<ChatItem> row = findChatById(message.chatId);
    if (!row) {
        // Without a row there is nothing to update, so the list is loaded from the server instead.
        // That path ends here, with no sound or toast.
        loadFromServer();
        return;
    }
    clearTypingForChat(message.chatId);
    const auto [preview, kind] = previewForMessage(message);
    const std::optional<QString> currentUserId = getCurrentUserId();
    const bool isOwn = currentUserId && message.senderId == *currentUserId;
    const bool isOpen = activeChatId && *activeChatId == message.chatId;
    // Own messages, system messages and those in the open chat leave the count as it is. With 4
    // unread, a message from someone else in a closed chat gives 5; the same message in the open
    // chat leaves 4.
    const bool counts = !isOwn && !isOpen && message.type != Message::System;
    ChatItem::Changes latest;
    latest.lastMessage = preview;
    latest.lastMessageTime = message.createdAt;
    latest.unreadCount = row->unreadCount + (counts ? 1 : 0);
    latest.lastMessageSender = message.senderName;
    latest.lastMessageType = kind;
    latest.lastMessageSeq = message.seq;
    moveToTop(row->copyWith(latest));
    // Muting silences the sound and the toast but not the row: preview, unread count and position
    // have already been updated above.
    if (row->isMuted || isOwn)
        return;
    playNotificationSound(row->type);
    showDesktopNotification(*row, preview, message.senderName);
}

// Returns whether the message is new. The set answers the lookup, and the list keeps arrival order
// so the oldest id can be dropped; both must change together. With the limit at 512, the 513th id
// pushes out the first, which would then count as new again.
bool ChatListNotifier::rememberMessageId(const QString &id)
{
    // Messages without an id cannot be told apart, so they all pass as new and are not stored;
    // otherwise the second one would be taken for a repeat.
    if (id.isEmpty())
        return true;
    if (m_seenMessageIds.contains(id))
        return false;
    m_seenMessageIds.insert(id);
    m_seenMessageOrder.append(id);
    while (m_seenMessageOrder.size() > kSeenMessageLimit)
        m_seenMessageIds.remove(m_seenMessageOrder.takeFirst());
    return true;
}

std::pair<QString, MessageContentType> ChatListNotifier::previewForMessage(const Message &message) const
{
    // Media kinds read as the row's own type labels, so the two never drift apart.
    const auto typed = [](MessageContentType type) {
        return std::pair{chat_row_display::messageTypeLabel(type), type};
    };
    switch (message.type) {
    case Message::Image:
        return typed(MessageContentType::Photo);
    case Message::Video:
        return typed(MessageContentType::Video);
    case Message::Voice:
        return typed(MessageContentType::Voice);
    case Message::File:
        return typed(MessageContentType::File);
    case Message::Location:
        return typed(MessageContentType::Location);
    case Message::Sticker:
        return typed(MessageContentType::Sticker);
    case Message::ContactCard:
        return typed(MessageContentType::Contact);
    case Message::Call:
        // A call keeps its own text when it has one and uses the label only as a fallback, unlike
        // the media kinds, whose text is ignored.
        return {textOr(message, "[通话]"), MessageContentType::Call};
    case Message::RedPacket:
        // Red packets and transfers show a label but carry the Text kind, so handleMessageEdited
        // treats their rows like text rows.
        return {chat_row_display::redPacketLabel(), MessageContentType::Text};
    case Message::Transfer:
        return {chat_row_display::transferLabel(), MessageContentType::Text};
    case Message::System:
        // The signed-in user's id is passed along because the wording of a system message can
        // depend on who reads it.
        return {resolveSystemMessageText(message.content.text.value_or(QString()), getCurrentUserId()),
                MessageContentType::Text};
    default:
        break;
    }
    return {textOr(message, "[消息]"), MessageContentType::Text};
}

void ChatListNotifier::playNotificationSound(ChatItemType type)
{
    try {
        m_container.read(notificationSoundServiceProvider)->playNotification(notificationTypeOf(type));
    } catch (const std::exception &) {
        // A tone is a courtesy: the row is already updated.
    }
}

void ChatListNotifier::showDesktopNotification(const ChatItem &chat, const QString &preview, const QString &senderName)
{
    try {
        // Read for each message, so a changed preview setting applies to the next toast. With
        // previews off, the body is a fixed sentence that reveals neither text nor sender.
        const bool showPreview = m_container.read(notificationSoundServiceProvider)->shouldShowPreview();
        QString body = hiddenPreviewText(chat.type);
        // Only a group toast needs the sender in front, as "sender: text"; private and channel
        // toasts carry the preview alone, with the chat's name passed separately.
        if (showPreview)
            body = chat.type == ChatItemType::Group ? senderName + QStringLiteral(": ") + preview : preview;
        DesktopNotificationService::instance().showMessageNotification(body, chat.id, chat.name);
    } catch (const std::exception &) {
        // Without a toast the list still shows the message.
    }
}

// Accepts two frame shapes. A full message object is parsed and previewed like a new message; if
// it is absent or does not parse, the flat chat_id, new_content and seq fields are used instead.
QCoro::Task<> ChatListNotifier::onMessageEditedFrame(boost::json::object frame)
{
    const QPointer<ChatListNotifier> self(this);
    if (const boost::json::value *raw = frame.if_contains("message"); raw && raw->is_object()) {
        const std::shared_ptr<ChatService> chatService = m_chatService;
        QCoro::Task<std::optional<Message>> parsing = chatService->parseIncomingMessage(raw->get_object());
        const std::optional<Message> message = co_await std::move(parsing);
        if (!self || isDisposed())
            co_return;
        if (message) {
            const auto [preview, kind] = previewForMessage(*message);
            handleMessageEdited(message->chatId, preview, message->seq, kind);
            co_return;
        }
    }
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.any("chat_id");
    const std::optional<QString> text = fields.any("new_content");
    const std::optional<std::int64_t> seq = fields.wholeNumber("seq");
    if (fields.ok() && chatId && text)
        handleMessageEdited(*chatId, *text, seq, std::nullopt);
}

void ChatListNotifier::handleMessageEdited(const QString &chatId, const QString &text, std::optional<std::int64_t> seq,
                                           std::optional<MessageContentType> lastMessageType)
{
    const std::optional<ChatItem> row = findChatById(chatId);
    if (!row)
        return;
    // An edit matters only if it hits the message the row shows. With the row at seq 12, an edit
    // of seq 10 is ignored; a missing seq, or one of 0 or below, skips the check and the edit is
    // applied.
    if (seq && *seq > 0 && *seq != row->lastMessageSeq)
        return;
    // A row that shows a photo, call or other non-text kind keeps its label. A row without a known
    // kind is treated as text.
    if (row->lastMessageType && *row->lastMessageType != MessageContentType::Text)
        return;
    ChatItem::Changes edited;
    edited.lastMessage = text;
    edited.lastMessageType = lastMessageType;
    updateChat(row->copyWith(edited));
}

void ChatListNotifier::onMessageRevoked(const boost::json::object &frame)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> chatId = fields.text("chat_id");
    const std::optional<QString> revokerId = fields.text("revoker_id");
    const std::optional<std::int64_t> seq = fields.wholeNumber("msg_seq");
    if (!fields.ok() || !chatId)
        return;
    const std::optional<ChatItem> row = findChatById(*chatId);
    // Same rule as for edits: a recall of an older message leaves the preview alone, and a seq
    // that is missing or not positive is taken to mean the last message.
    if (!row || (seq && *seq > 0 && *seq != row->lastMessageSeq))
        return;
    QString text = QStringLiteral("对方撤回了一条消息");
    // The revoker is tested for presence first because two empty optionals compare equal: without
    // that test, a frame naming nobody would read as the user's own recall when no user is signed
    // in. Own recalls win over the chat type, so the wording is the same in every kind of chat.
    if (revokerId && revokerId == getCurrentUserId())
        text = QStringLiteral("你撤回了一条消息");
    else if (row->type != ChatItemType::Private)
        text = QStringLiteral("有人撤回了一条消息");
    ChatItem::Changes recalled;
    recalled.lastMessage = text;
    updateChat(row->copyWith(recalled));
}

} // namespace lanmere
