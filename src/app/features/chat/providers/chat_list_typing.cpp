// Who is typing in which chat: the line shown in place of a row's preview, each typist
// dropped 8 s after their last typing event.

#include "features/chat/providers/chat_list_notifier.h"

#include <QPointer>

#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

namespace {

// One timer per typist and chat: the same user typing in two chats has two keys and expires
// separately in each.
QString typingTimerKey(const QString &chatId, const QString &userId)
{
    return chatId + QLatin1Char(':') + userId;
}

} // namespace

// Records or drops one typist, then rebuilds the chat's typing line. Frames without a chat or user
// id, the user's own typing and chats not in the list are ignored.
void ChatListNotifier::handleTypingEvent(const boost::json::object &frame)
{
    if (isDisposed())
        return;
    const SocketFrameFields fields(frame);
    const QString chatId = fields.any("chat_id").value_or(QString());
    const QString userId = fields.any("user_id").value_or(QString());
    if (chatId.isEmpty() || userId.isEmpty() || userId == getCurrentUserId())
        return;
    const std::optional<ChatItem> row = findChatById(chatId);
    if (!row)
        return;
    // Any action other than "stop", a missing one included, counts as typing.
    if (fields.any("action") == QLatin1String("stop")) {
        removeTypingUser(chatId, userId);
        return;
    }
    QString name = fields.any("user_name").value_or(QString()).trimmed();
    if (name.isEmpty())
        name = row->type == ChatItemType::Private ? QStringLiteral("对方") : QStringLiteral("有人");

    QList<std::pair<QString, QString>> &typists = m_typingUsers[chatId];
    // Removing and appending moves a repeated typist to the end without a duplicate;
    // syncTypingDisplay names the last entry in a group.
    typists.removeIf([&](const std::pair<QString, QString> &typist) { return typist.first == userId; });
    typists.append({userId, name});

    const QString key = typingTimerKey(chatId, userId);
    // The old timer has to go before its entry is overwritten, or it would drop the typist 8 s
    // after the earlier event.
    if (const auto running = m_typingTimers.constFind(key); running != m_typingTimers.cend())
        m_scheduler.cancel(*running);
    // The timer can outlive the notifier, so the callback holds a guarded pointer and checks it
    // before use.
    const QPointer<ChatListNotifier> self(this);
    m_typingTimers.insert(key, m_scheduler.schedule(kTypingExpiry, [self, chatId, userId] {
        if (self && !self->isDisposed())
            self->removeTypingUser(chatId, userId);
    }));
    syncTypingDisplay(chatId);
}

void ChatListNotifier::syncTypingDisplay(const QString &chatId)
{
    const std::optional<ChatItem> row = findChatById(chatId);
    if (!row)
        return;
    // With A then B typing in a group, the line names B; once B is removed it names A again. A
    // private chat shows no name.
    const QList<std::pair<QString, QString>> typists = m_typingUsers.value(chatId);
    safeSetState([&](ChatListState next) {
        if (typists.isEmpty())
            next.typingByChat.remove(chatId);
        else if (row->type == ChatItemType::Private)
            next.typingByChat.insert(chatId, QStringLiteral("正在输入..."));
        else
            next.typingByChat.insert(chatId, typists.last().second + QStringLiteral(" 正在输入..."));
        return next;
    });
}

void ChatListNotifier::removeTypingUser(const QString &chatId, const QString &userId)
{
    const auto typists = m_typingUsers.find(chatId);
    if (typists == m_typingUsers.end())
        return;
    typists->removeIf([&](const std::pair<QString, QString> &typist) { return typist.first == userId; });
    // Also cancels the timer when a "stop" arrives before expiry, so it cannot fire later against
    // a new typing spell.
    if (const auto timer = m_typingTimers.find(typingTimerKey(chatId, userId)); timer != m_typingTimers.end()) {
        m_scheduler.cancel(*timer);
        m_typingTimers.erase(timer);
    }
    // An emptied list is erased, so a chat has an entry only while someone types in it.
    if (typists->isEmpty())
        m_typingUsers.erase(typists);
    syncTypingDisplay(chatId);
}

} // namespace lanmere
