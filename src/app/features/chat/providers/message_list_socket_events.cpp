// The message list's live socket events: pushed messages and their echo matching, edits,
// recalls, reactions, read receipts, cleared histories, burn locks and reconnects.

#include "features/chat/providers/message_list_notifier.h"

#include <QPointer>

#include <boost/json.hpp>

#include <chrono>
#include <cstdlib>
#include <exception>

#include "core/services/api/chat_service.h"
#include "core/services/api/message.h"
#include "core/services/api/websocket_service.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "features/chat/providers/message_list_merge.h"
#include "features/chat/providers/message_list_store.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"

namespace lanmere {

using namespace message_list;

namespace {

// Replaces the content of a recalled message, in the list as well as in the copy that gets saved.
const QString kRecalledText = QStringLiteral("此消息已撤回");

// An own message created this long after its optimistic item still answers it.
constexpr std::chrono::seconds kEchoAgeLimit{15};
// Largest gap between the local and the server's creation time, in either direction. The gap is
// cut to whole seconds and must stay below the limit, so 5.9 s still matches and 6 s does not.
constexpr std::chrono::seconds kEchoSkewLimit{6};

// Gives nothing both for a missing key and for a value json::textForm has no text for, so callers
// cannot tell the two apart.
std::optional<QString> textOf(const boost::json::object &frame, std::string_view key)
{
    const boost::json::value *value = frame.if_contains(key);
    if (!value)
        return std::nullopt;
    const std::optional<std::string> text = json::textForm(*value);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// The frame's chat id when it is a text or absent (then empty); nothing for another kind,
// which makes the frame one to ignore.
std::optional<QString> strictChatId(const boost::json::object &frame)
{
    const boost::json::value *value = frame.if_contains("chat_id");
    if (!value)
        return QString();
    if (!value->is_string())
        return std::nullopt;
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

// Failed counts as pending because a send whose answer was lost may still have reached the server,
// and its echo should then replace the failed item.
bool isPending(const MessageItem &item)
{
    return item.status == MessageStatus::Sending || item.status == MessageStatus::Failed;
}

} // namespace

// A frame without chat_id reads as an empty id and so does not match a list whose chat id is set.
// A chat_id that is not a string never matches.
bool MessageListNotifier::isOwnChat(const boost::json::object &frame) const
{
    const std::optional<QString> chatId = strictChatId(frame);
    return chatId && *chatId == m_chatId;
}

// Fills the handler members first and registers them last, because forEachSocketHandler passes on
// whatever the members hold at that moment. Reaction, edit and cleared-history frames are checked
// for their chat here; new messages, recalls, receipts and burns are checked in their own methods.
void MessageListNotifier::setupWebSocketHandlers()
{
    if (!m_webSocketService)
        return;
    // A weak pointer, so handlers held by the socket do not keep the list alive. It is null once
    // the list is destroyed, which is why it is tested before isDisposed().
    const QPointer<MessageListNotifier> self(this);
    // Every handler goes quiet once the list is disposed, even if the socket still calls it.
    const auto alive = [self] { return self && !self->isDisposed(); };
    // The returned task is not awaited. A QCoro task starts at once and carries on after its
    // handle is gone, and onNewMessage takes the frame by value so that it owns the data after
    // this handler returns.
    m_newMessageHandler = [self, alive](const boost::json::object &frame) {
        if (alive())
            self->onNewMessage(frame);
    };
    m_messageRevokedHandler = [self, alive](const boost::json::object &frame) {
        if (alive())
            self->onMessageRevoked(frame);
    };
    m_readReceiptHandler = [self, alive](const boost::json::object &frame) {
        if (alive())
            self->onReadReceipt(frame);
    };
    m_reactionHandler = [self, alive](const boost::json::object &frame) {
        if (alive() && self->isOwnChat(frame))
            self->handleReactionEvent(frame);
    };
    m_messageEditedHandler = [self, alive](const boost::json::object &frame) {
        if (alive() && self->isOwnChat(frame))
            self->onMessageEdited(frame);
    };
    m_reconnectedHandler = [self, alive](const boost::json::object &) {
        if (alive())
            self->deltaSyncAfterReconnect();
    };
    // The chat id is read with textOf here, which leaves the accepted kinds to json::textForm,
    // where isOwnChat takes strings only.
    m_chatHistoryClearedHandler = [self, alive](const boost::json::object &frame) {
        if (alive() && textOf(frame, "chat_id").value_or(QString()) == self->m_chatId)
            self->clearHistoryFromEvent();
    };
    m_messageBurnedHandler = [self, alive](const boost::json::object &frame) {
        if (alive())
            self->onMessageBurned(frame);
    };
    forEachSocketHandler([this](const QString &type, const WSHandler &handler) {
        m_webSocketService->registerHandler(type, handler);
    });
}

// The one table of event types and handlers, walked for both registering and removing. A new
// handler needs a line here, or it is neither registered nor taken off. The read handler appears
// under two types, "read" and "read_receipt".
void MessageListNotifier::forEachSocketHandler(const std::function<void(const QString &, const WSHandler &)> &visit) const
{
    visit(QStringLiteral("new_message"), m_newMessageHandler);
    visit(QStringLiteral("message_revoked"), m_messageRevokedHandler);
    visit(QStringLiteral("read"), m_readReceiptHandler);
    visit(QStringLiteral("read_receipt"), m_readReceiptHandler);
    visit(QStringLiteral("reaction"), m_reactionHandler);
    visit(QStringLiteral("message_edited"), m_messageEditedHandler);
    visit(QStringLiteral("reconnected"), m_reconnectedHandler);
    visit(QStringLiteral("chat_history_cleared"), m_chatHistoryClearedHandler);
    visit(QStringLiteral("message_burned"), m_messageBurnedHandler);
}

// Takes off the same member handlers that were registered, so they must not be reassigned in
// between. Other listeners for these types are left in place, as the removal names the specific
// handler.
void MessageListNotifier::dispose()
{
    if (m_webSocketService) {
        forEachSocketHandler([this](const QString &type, const WSHandler &handler) {
            m_webSocketService->removeSpecificHandler(type, handler);
        });
    }
    NotifierBase::dispose();
}

// Parses the pushed message asynchronously, then adds it to the list if it belongs to this chat.
// Frames without a message object are dropped before any parsing.
QCoro::Task<> MessageListNotifier::onNewMessage(boost::json::object frame)
{
    const boost::json::value *raw = frame.if_contains("message");
    if (!raw || !raw->is_object())
        co_return;
    // The list may be destroyed while parsing is suspended. After the co_await, self has to be
    // tested before any member is touched, isDisposed() included.
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<std::optional<Message>> parsing = chatService->parseIncomingMessage(raw->get_object());
    const std::optional<Message> message = co_await std::move(parsing);
    // A message that does not read was reported by field when it was parsed.
    if (!self || isDisposed() || !message || message->chatId != m_chatId)
        co_return;
    addNewMessage(*message);
    saveMessagesToLocal({MessageItem::fromApiMessage(*message, m_currentUserId)});
    // System messages may announce a change to a red packet or transfer whose bubble is already on
    // screen.
    if (message->type == Message::System)
        checkAndRefreshWalletBubbles(*message);
}

// Handles three cases in order: the id is already in the list, the message is the echo of an own
// optimistic item, or it is new. The id check must come first, since a send answered before its
// echo has already given the item the server's id.
void MessageListNotifier::addNewMessage(const Message &message)
{
    const MessageItem incoming = MessageItem::fromApiMessage(message, m_currentUserId);
    QList<MessageItem> items = state();
    const auto same = std::find_if(items.begin(), items.end(),
                                   [&](const MessageItem &item) { return item.id == message.msgId; });
    if (same != items.end()) {
        // An item with a server seq that is neither sending nor failed is already settled, so a
        // repeated push changes nothing. One with seq 0, or one still pending, takes over the
        // server's data.
        if (same->seq > 0 && !isPending(*same))
            return;
        MessageItem replaced = incoming;
        // The time already shown is kept, so the bubble does not jump when the server's clock
        // differs.
        replaced.createdAt = same->createdAt;
        *same = replaced;
        sortNewestFirst(items);
        setState(std::move(items));
        saveMessagesToLocal({replaced});
    } else {
        // Only own messages can be echoes. The returned index refers to state(), and it fits items
        // because the state has not been replaced since the copy was taken.
        const std::optional<qsizetype> echo
            = message.senderId == m_currentUserId ? findEchoTarget(message, incoming) : std::nullopt;
        if (echo) {
            // Copied before removeAt, which would leave a reference to the id dangling.
            const QString localId = items.at(*echo).id;
            items.removeAt(*echo);
            items.prepend(incoming);
            setState(std::move(items));
            // Only a list that is active moves the read mark; otherwise an unopened chat would
            // count as read.
            if (m_isActive)
                markAsReadUpToSeq(message.seq);
            persistMessageUpdate(localId, incoming);
            return;
        }
        items.prepend(incoming);
        setState(std::move(items));
    }
    if (m_isActive)
        markAsReadUpToSeq(message.seq);
}

// Finds the optimistic item that a pushed own message answers when the ids do not match. Texts
// need equal content and an item still sending, wallet items match by wallet id, and other kinds
// need the same type and a pending item. The search runs from the front, so the newest match wins.
// Without a match the message is added as a new one.
std::optional<qsizetype> MessageListNotifier::findEchoTarget(const Message &message, const MessageItem &incoming) const
{
    const Timestamp now = Timestamp::fromSchedulerTime(m_scheduler.now());
    // Both limits must hold. An item made at 10:00:00, a server time of 10:00:02 and an arrival at
    // 10:00:04 give age 4 and skew -2, which matches. A server clock 7 s ahead gives skew -7 and
    // no match, and so does an arrival 15 s after the item was made.
    const auto inWindows = [&](const MessageItem &item) {
        const auto age = std::chrono::duration_cast<std::chrono::seconds>(now - item.createdAt);
        const auto skew = std::chrono::duration_cast<std::chrono::seconds>(item.createdAt - message.createdAt);
        return age < kEchoAgeLimit && std::abs(skew.count()) < kEchoSkewLimit.count();
    };
    const QList<MessageItem> &items = state();
    const auto firstWhere = [&](const auto &matches) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).senderId == m_currentUserId && matches(items.at(i)))
                return i;
        }
        return std::nullopt;
    };
    const MessageItemType kind = incoming.type;
    if (message.type == Message::Text) {
        const QString text = message.content.text.value_or(QString());
        return firstWhere([&](const MessageItem &item) {
            return item.type == MessageItemType::Text && item.status == MessageStatus::Sending && item.content == text
                   && inWindows(item);
        });
    }
    if (kind == MessageItemType::Text)
        return std::nullopt; // wire types read as text are never echoes
    if (kind == MessageItemType::RedPacket || kind == MessageItemType::Transfer) {
        // Wallet items start out as sent, so the pending test below would miss them; the wallet id
        // decides alone, without status or time windows. The search runs only when the message has
        // an id, since two missing ids would compare as equal.
        if (const std::optional<QString> walletId = walletMessageId(message.content.text.value_or(QString()))) {
            const std::optional<qsizetype> wallet = firstWhere([&](const MessageItem &item) {
                return item.type == kind && walletMessageId(item.content) == walletId;
            });
            if (wallet)
                return wallet;
        }
    }
    return firstWhere([&](const MessageItem &item) { return item.type == kind && isPending(item) && inWindows(item); });
}

void MessageListNotifier::persistMessageUpdate(const QString &oldId, const MessageItem &item)
{
    replaceStoredMessage(oldId, item);
}

void MessageListNotifier::onMessageRevoked(const boost::json::object &frame)
{
    if (textOf(frame, "chat_id").value_or(QString()) != m_chatId)
        return;
    markMessageAsRevokedBy(textOf(frame, "msg_id").value_or(QString()), textOf(frame, "revoker_id"));
}

// Marks the loaded item as recalled, or the stored one when it is not loaded. The stored item must
// belong to this chat, as the lookup goes by message id alone.
void MessageListNotifier::markMessageAsRevokedBy(const QString &messageId, const std::optional<QString> &revokerId)
{
    // Works on a copy and returns it, so the same steps serve a loaded item and one read from the
    // store. A revoker already recorded stays when the event names none.
    const auto recall = [&](MessageItem item) {
        item.isDeleted = true;
        item.content = kRecalledText;
        if (revokerId)
            item.revokedBy = revokerId;
        return item;
    };
    QList<MessageItem> items = state();
    QList<MessageItem> changed;
    for (MessageItem &item : items) {
        if (item.id == messageId) {
            item = recall(item);
            changed.append(item);
        }
    }
    if (!changed.isEmpty()) {
        setState(std::move(items));
    } else if (const std::optional<MessageItem> stored = storedMessageItem(messageId);
               stored && stored->chatId == m_chatId) {
        // Not loaded: the recalled text must not stay on disk.
        changed.append(recall(*stored));
    }
    saveMessagesToLocal(changed);
}

// Applies receipts from other users to this chat. A receipt from the current user is skipped,
// because it says nothing about whether others have read the own messages. A frame without user_id
// is accepted, but one whose user_id is not a string is ignored.
void MessageListNotifier::onReadReceipt(const boost::json::object &frame)
{
    const boost::json::value *user = frame.if_contains("user_id");
    if (user && !user->is_string())
        return;
    if (textOf(frame, "user_id") == std::optional<QString>(m_currentUserId) || !isOwnChat(frame))
        return;
    const boost::json::value *seq = frame.if_contains("msg_seq");
    if (!seq)
        return;
    // Stays 0 when msg_seq has no readable number, and toLongLong() also gives 0 for a bad text.
    // markMessagesAsRead ignores values of 0 or less.
    std::int64_t upTo = 0;
    if (seq->is_int64())
        upTo = seq->get_int64();
    else if (const std::optional<QString> text = textOf(frame, "msg_seq"))
        upTo = text->toLongLong();
    markMessagesAsRead(upTo);
}

void MessageListNotifier::markMessagesAsRead(std::int64_t seq)
{
    if (seq <= 0)
        return;
    // A receipt covers the own messages up to and including its seq. With seq 7, own items at 5
    // and 7 are covered, while 8 is not, nor is an unconfirmed item at 0.
    const auto covered = [seq](const MessageItem &item) { return item.isOutgoing && item.seq >= 1 && item.seq <= seq; };
    QList<MessageItem> items = state();
    bool changed = false;
    QList<MessageItem> written;
    for (MessageItem &item : items) {
        if (!covered(item))
            continue;
        if (item.status != MessageStatus::Read) {
            item.status = MessageStatus::Read;
            item.isRead = true;
            changed = true;
        }
        // Items that were already read are written along with the new ones, but they do not set
        // changed. A repeated receipt therefore ends below without publishing or writing.
        written.append(item);
    }
    if (!changed)
        return;
    setState(std::move(items));
    saveMessagesToLocal(written);
}

// Needs all four fields and ignores actions other than "add" and "remove". Only the user name may
// be missing; it then becomes empty.
void MessageListNotifier::handleReactionEvent(const boost::json::object &frame)
{
    const std::optional<QString> messageId = textOf(frame, "msg_id");
    const std::optional<QString> userId = textOf(frame, "user_id");
    const std::optional<QString> emoji = textOf(frame, "emoji");
    const std::optional<QString> action = textOf(frame, "action");
    if (!messageId || !userId || !emoji || !action)
        return;
    if (*action == QLatin1String("add"))
        addLocalReaction(*messageId, *emoji, *userId, textOf(frame, "user_name").value_or(QString()));
    else if (*action == QLatin1String("remove"))
        removeLocalReaction(*messageId, *emoji, *userId);
}

void MessageListNotifier::addLocalReaction(const QString &messageId, const QString &emoji, const QString &userId,
                                           const QString &userName)
{
    QList<MessageItem> items = state();
    for (MessageItem &item : items) {
        if (item.id != messageId)
            continue;
        // A reaction is identified by user and emoji together. A repeated "add" leaves a single
        // entry, while one user can still hold several different emoji on a message.
        const bool present = std::any_of(item.reactions.cbegin(), item.reactions.cend(), [&](const MessageReaction &r) {
            return r.userId == userId && r.emoji == emoji;
        });
        if (!present)
            item.reactions.append({emoji, userId, userName, Timestamp::fromSchedulerTime(m_scheduler.now())});
    }
    setState(std::move(items));
}

void MessageListNotifier::removeLocalReaction(const QString &messageId, const QString &emoji, const QString &userId)
{
    QList<MessageItem> items = state();
    for (MessageItem &item : items) {
        if (item.id == messageId)
            item.reactions.removeIf([&](const MessageReaction &r) { return r.userId == userId && r.emoji == emoji; });
    }
    setState(std::move(items));
}

// Prefers the complete message in the frame. If it is missing or cannot be parsed, the edit falls
// back to the flat fields msg_id and new_content. The frame is taken by value because it is still
// read after the co_await.
QCoro::Task<> MessageListNotifier::onMessageEdited(boost::json::object frame)
{
    const boost::json::value *raw = frame.if_contains("message");
    if (raw && raw->is_object()) {
        const QPointer<MessageListNotifier> self(this);
        const std::shared_ptr<ChatService> chatService = m_chatService;
        QCoro::Task<std::optional<Message>> parsing = chatService->parseIncomingMessage(raw->get_object());
        const std::optional<Message> message = co_await std::move(parsing);
        // self is tested first, since the list may be gone by the time parsing ends.
        if (!self || isDisposed())
            co_return;
        if (message) {
            applyEditedMessage(*message);
            co_return;
        }
    }
    handleMessageEdited(frame);
}

// Replaces the loaded item with the server's edited form. No sort follows, so keeping the old
// createdAt is what keeps the item consistent with its place in the list.
void MessageListNotifier::applyEditedMessage(const Message &message)
{
    const MessageItem edited = MessageItem::fromApiMessage(message, m_currentUserId);
    QList<MessageItem> items = state();
    QList<MessageItem> replaced;
    for (MessageItem &item : items) {
        if (item.id != message.msgId)
            continue;
        const Timestamp createdAt = item.createdAt;
        item = edited;
        item.createdAt = createdAt;
        replaced.append(item);
    }
    setState(std::move(items));
    saveMessagesToLocal(replaced);
}

// Both fields are required; an empty new_content still counts as an edit to an empty text.
void MessageListNotifier::handleMessageEdited(const boost::json::object &frame)
{
    const std::optional<QString> messageId = textOf(frame, "msg_id");
    const std::optional<QString> content = textOf(frame, "new_content");
    if (!messageId || !content)
        return;
    // The old text must not come back from the store.
    saveMessagesToLocal(applyLocalEdit(*messageId, *content));
}

// Empties the list and its stored rows together, so old messages do not return from the cache.
// Resetting the oldest seq and m_hasMore puts paging back to its start, as the old position
// pointed into the cleared history.
void MessageListNotifier::clearHistoryFromEvent()
{
    setState({});
    m_oldestSeq.reset();
    m_hasMore = true;
    m_preferences.forgetDeletedMessageIds();
    m_preferences.clearBurnStateMap();
    deleteStoredChatMessages(m_chatId);
}

// Acts only when the current user is the one named in the frame; a missing user_id is ignored too.
// A missing msg_seq becomes 0, which locks nothing.
void MessageListNotifier::onMessageBurned(const boost::json::object &frame)
{
    if (textOf(frame, "chat_id").value_or(QString()) != m_chatId
        || textOf(frame, "user_id") != std::optional<QString>(m_currentUserId))
        return;
    const boost::json::value *seq = frame.if_contains("msg_seq");
    if (seq && !seq->is_number())
        return;
    const std::int64_t upTo = seq ? std::int64_t(seq->to_number<double>()) : 0;
    if (upTo > 0)
        lockIncomingBurnMessagesUpToSeq(upTo);
}

// Looks for one of the fixed phrases in a system message and asks the wallet bubbles to refresh.
// The text may be plain or wrapped in a JSON object, and it returns at the first match so one
// message notifies at most once.
void MessageListNotifier::checkAndRefreshWalletBubbles(const Message &message)
{
    static const QStringList kWalletChanges{QStringLiteral("领取了红包"), QStringLiteral("已收款"),
                                            QStringLiteral("已退款"),     QStringLiteral("已拒收"),
                                            QStringLiteral("红包已过期"), QStringLiteral("转账已过期")};
    QString text = message.content.text.value_or(QString());
    // Only a text starting with a brace is tried as JSON. If parsing fails, the raw text is still
    // searched for the phrases.
    if (text.startsWith(QLatin1Char('{'))) {
        if (const std::optional<boost::json::value> body = json::parseText(text); body && body->is_object()) {
            const boost::json::object &object = body->get_object();
            // "text" wins over "content", and a key whose value is not a string is passed over.
            // For {"text": 5, "content": "已退款"} the phrase is found under "content".
            for (const char *key : {"text", "content"}) {
                const boost::json::value *value = object.if_contains(key);
                if (value && value->is_string()) {
                    text = QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
                    break;
                }
            }
        }
    }
    for (const QString &change : kWalletChanges) {
        if (text.contains(change)) {
            WalletBubbleRefreshNotifier::instance().notify();
            return;
        }
    }
}

} // namespace lanmere
