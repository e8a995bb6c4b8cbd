/*
 * Keeps the list of people typing in a chat, fed by socket frames, with one expiry timer per user
 * in case no stop arrives. Both a stop frame and an expired timer end in stop(), and changed()
 * tells the page to read the names again.
 */
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"

#include <boost/json/object.hpp>

#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

ChatTypingUsers::ChatTypingUsers(Scheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(scheduler)
{
}

ChatTypingUsers::~ChatTypingUsers() = default;

void ChatTypingUsers::handleFrame(const boost::json::object &frame, const QString &chatId, const QString &ownUuid)
{
    SocketFrameFields fields(frame);
    const std::optional<QString> frameChatId = fields.text("chat_id");
    const std::optional<QString> userId = fields.text("user_id");
    const std::optional<QString> action = fields.text("action");
    // Frames for another chat, without a user, or about the signed-in user are dropped here.
    if (!fields.ok() || frameChatId != chatId || !userId || userId->isEmpty() || *userId == ownUuid)
        return;
    // Anything but "start" ends the typing, including a frame with no action that passed the check
    // above.
    if (action != QLatin1String("start")) {
        stop(*userId);
        return;
    }
    // A name of another kind counts as none.
    SocketFrameFields nameField(frame);
    const QString name = nameField.text("user_name").value_or(QString()).trimmed();
    // A blank name, such as one of spaces only, falls back to the user id.
    start(*userId, name.isEmpty() ? *userId : name);
}

void ChatTypingUsers::start(const QString &userId, const QString &name)
{
    // Removing first prevents duplicates and takes over a changed name. With A and B listed, a new
    // start from A gives B, A.
    removeUser(userId);
    m_users.append({userId, name});
    // A new user gets an empty entry here, filled below; a known user's timer is reused and its
    // expiry starts over.
    std::unique_ptr<SingleTimer> &timer = m_timers[userId];
    if (!timer)
        timer = std::make_unique<SingleTimer>(m_scheduler);
    timer->start(kExpiry, [this, userId] { stop(userId); });
    Q_EMIT changed();
}

void ChatTypingUsers::stop(const QString &userId)
{
    // The timer may be the caller: it is destroyed only after the list changed.
    std::unique_ptr<SingleTimer> timer;
    if (const auto found = m_timers.find(userId); found != m_timers.end()) {
        timer = std::move(found->second);
        m_timers.erase(found);
        timer->cancel();
    }
    // A stop for someone not listed changes nothing and emits nothing.
    if (removeUser(userId))
        Q_EMIT changed();
}

void ChatTypingUsers::clear()
{
    // Dropped even when nobody is listed, so no expiry outlasts the list.
    m_timers.clear();
    if (m_users.isEmpty())
        return;
    m_users.clear();
    Q_EMIT changed();
}

QStringList ChatTypingUsers::names() const
{
    QStringList result;
    for (const auto &[userId, name] : m_users)
        result.append(name);
    return result;
}

bool ChatTypingUsers::hasPendingExpiry() const
{
    for (const auto &[userId, timer] : m_timers) {
        if (timer->isActive())
            return true;
    }
    return false;
}

bool ChatTypingUsers::removeUser(const QString &userId)
{
    return m_users.removeIf([&](const std::pair<QString, QString> &user) { return user.first == userId; }) > 0;
}

} // namespace lanmere
