// The message list's actions on single messages: edit, delete on this device, forward,
// recall and reactions.

#include "features/chat/providers/message_list_notifier.h"

#include <QPointer>

#include <algorithm>

#include "core/services/api/api_response.h"
#include "core/services/api/chat_service.h"
#include "features/chat/providers/message_list_content.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere {

using namespace message_list;

// Edits a copy of the list and publishes it once at the end. The returned items are copies taken
// after the edit, and the list is empty when no held message has this id.
QList<MessageItem> MessageListNotifier::applyLocalEdit(const QString &messageId, const QString &content)
{
    QList<MessageItem> items = state();
    QList<MessageItem> changed;
    for (MessageItem &item : items) {
        if (item.id != messageId)
            continue;
        item.content = content;
        item.isEdited = true;
        item.editedAt = Timestamp::fromSchedulerTime(m_scheduler.now());
        changed.append(item);
    }
    setState(std::move(items));
    return changed;
}

QCoro::Task<bool> MessageListNotifier::editMessage(QString messageId, QString newText)
{
    // The notifier may be destroyed while the request is pending. The pointer then turns null, the
    // shared pointer below keeps the service alive, and the parameters are taken by value so that
    // the coroutine owns them.
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->editMessage(m_chatId, messageId, newText);
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess())
        co_return false;
    // The server has already accepted the edit, so the result is true even when there is no longer
    // a list to update.
    if (self)
        applyLocalEdit(messageId, newText);
    co_return true;
}

QCoro::Task<> MessageListNotifier::deleteMessage(QString messageId)
{
    // Nothing here waits for a reply, so the function runs to its end in one go and needs no guard
    // on the notifier's lifetime.
    QList<MessageItem> items = state();
    items.removeIf([&](const MessageItem &item) { return item.id == messageId; });
    setState(std::move(items));
    m_preferences.addDeletedMessageId(messageId);
    // The map is flushed only when an entry was really removed, which spares a write for ordinary
    // messages.
    if (m_preferences.removeBurnState(messageId))
        m_preferences.flushBurnStateMap();
    deleteStoredMessage(messageId);
    co_return;
}

QCoro::Task<bool> MessageListNotifier::forwardMessage(QString messageId, QString targetChatId)
{
    const std::shared_ptr<ChatService> chatService = m_chatService;
    const auto held = std::find_if(state().cbegin(), state().cend(), [&](const MessageItem &item) { return item.id == messageId; });
    if (held != state().cend()) {
        // A message in the list is sent again as a new one when both its content and its type can
        // be built; otherwise the server's own forward is used. Both are worked out before the
        // wait because `held` points into the state, which may change meanwhile.
        const std::optional<MessageContent> content = buildForwardContent(*held);
        const std::optional<std::int64_t> type = buildForwardType(held->type);
        if (content && type) {
            QCoro::Task<ApiResponse<Message>> resend = chatService->sendMessage(targetChatId, *content, *type);
            const ApiResponse<Message> reply = co_await std::move(resend);
            // Success here also requires the new message in the reply. A failed resend returns
            // false and does not go on to the server's forward.
            co_return reply.isSuccess() && reply.data();
        }
    }
    QCoro::Task<ApiResponse<Message>> request = chatService->forwardMessage(m_chatId, messageId, targetChatId);
    const ApiResponse<Message> reply = co_await std::move(request);
    co_return reply.isSuccess();
}

QCoro::Task<bool> MessageListNotifier::revokeMessage(QString messageId)
{
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->revokeMessage(m_chatId, messageId);
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess())
        co_return false;
    // The list changes only after the server has accepted the recall, so a refused one leaves the
    // message as it was. No user is given as the one who recalled it.
    if (self)
        markMessageAsRevokedBy(messageId, std::nullopt);
    co_return true;
}

QCoro::Task<bool> MessageListNotifier::addReaction(QString messageId, QString emoji, QString userName)
{
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->addReaction(m_chatId, messageId, emoji);
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess())
        co_return false;
    // m_currentUserId is a member, so it may be read only behind this check. The user name is not
    // part of the request; it serves just the local reaction.
    if (self)
        addLocalReaction(messageId, emoji, m_currentUserId, userName);
    co_return true;
}

QCoro::Task<bool> MessageListNotifier::removeReaction(QString messageId, QString emoji)
{
    const QPointer<MessageListNotifier> self(this);
    const std::shared_ptr<ChatService> chatService = m_chatService;
    QCoro::Task<ApiResponse<>> request = chatService->removeReaction(m_chatId, messageId, emoji);
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess())
        co_return false;
    // As with adding, a refused request leaves the local reactions untouched, and only the
    // signed-in user's own reaction is named for removal.
    if (self)
        removeLocalReaction(messageId, emoji, m_currentUserId);
    co_return true;
}

} // namespace lanmere
