/*
 * Keeps a chat's deleted ids and burn states in memory over the platform preferences, each loaded
 * on first use under a key that ends in the chat id. The two differ in when they are written: a
 * deleted id is stored at once, while a removed burn state changes only the cached map until
 * flushBurnStateMap() writes it.
 */
#include "features/chat/providers/message_list_preferences.h"

#include <QStringList>

#include <boost/json.hpp>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

MessageListPreferences::MessageListPreferences(QString chatId) : m_chatId(std::move(chatId)) {}

QString MessageListPreferences::deletedMessagesKey() const
{
    return QStringLiteral("deleted_messages_") + m_chatId;
}

QString MessageListPreferences::burnStateStorageKey() const
{
    return QStringLiteral("burn_state_") + m_chatId;
}

const QSet<QString> &MessageListPreferences::deletedMessageIds()
{
    if (!m_deletedMessageIds) {
        const QStringList stored = Platform::preferences().getStringList(deletedMessagesKey()).value_or(QStringList());
        m_deletedMessageIds = QSet<QString>(stored.cbegin(), stored.cend());
    }
    return *m_deletedMessageIds;
}

void MessageListPreferences::addDeletedMessageId(const QString &id)
{
    // Called to load the cache; without it the optional could be empty when dereferenced below.
    deletedMessageIds();
    m_deletedMessageIds->insert(id);
    Preferences &preferences = Platform::preferences();
    // The stored list is read afresh and appended to, which keeps its order: [a, b] plus c becomes
    // [a, b, c], while adding b again writes nothing.
    QStringList stored = preferences.getStringList(deletedMessagesKey()).value_or(QStringList());
    if (stored.contains(id))
        return;
    stored.append(id);
    preferences.setStringList(deletedMessagesKey(), stored);
}

bool MessageListPreferences::removeBurnState(const QString &id)
{
    burnStateMap();
    return m_burnStateMap->remove(id) > 0;
}

const QMap<QString, boost::json::object> &MessageListPreferences::burnStateMap()
{
    if (m_burnStateMap)
        return *m_burnStateMap;
    QMap<QString, boost::json::object> map;
    const std::optional<QString> text = Platform::preferences().getString(burnStateStorageKey());
    if (text && !text->isEmpty()) {
        if (const std::optional<boost::json::value> decoded = json::parseText(*text); decoded && decoded->is_object()) {
            // From {"a":{"x":1},"b":5} only "a" is kept. As a flush writes the whole map back, "b"
            // then disappears from the preferences too.
            for (const auto &member : decoded->get_object()) {
                if (member.value().is_object())
                    map.insert(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())),
                               member.value().get_object());
            }
        }
    }
    // Cached even when the text was absent or unreadable, so it is not parsed again on each call.
    m_burnStateMap = std::move(map);
    return *m_burnStateMap;
}

void MessageListPreferences::flushBurnStateMap()
{
    Preferences &preferences = Platform::preferences();
    // A map not loaded yet counts as empty, so flushing before burnStateMap() or removeBurnState()
    // has run would remove the stored entries.
    if (!m_burnStateMap || m_burnStateMap->isEmpty()) {
        preferences.remove(burnStateStorageKey());
        return;
    }
    boost::json::object object;
    for (auto it = m_burnStateMap->cbegin(); it != m_burnStateMap->cend(); ++it)
        object[it.key().toStdString()] = it.value();
    preferences.setString(burnStateStorageKey(), json::writeString(object));
}

void MessageListPreferences::clearBurnStateMap()
{
    // An empty map, not a reset optional: the next burnStateMap() returns it without reading the
    // preferences.
    m_burnStateMap = QMap<QString, boost::json::object>();
    Platform::preferences().remove(burnStateStorageKey());
}

} // namespace lanmere
