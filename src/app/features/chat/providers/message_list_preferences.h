#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace lanmere {

// The two small per-chat stores of a message list in the preferences: the ids deleted on
// this device ("deleted_messages_" + chat id, a string list) and the burn-after-reading
// state ("burn_state_" + chat id, JSON text of an object of objects). Both are read once
// and cached until forgotten.
class MessageListPreferences
{
public:
    explicit MessageListPreferences(QString chatId);

    QString deletedMessagesKey() const;
    QString burnStateStorageKey() const;

    // A value of another type, or none, reads as no ids.
    const QSet<QString> &deletedMessageIds();
    // Adds the id to the cached set and, when the stored list lacks it, appends it there.
    void addDeletedMessageId(const QString &id);
    // The cache is read again on next use; the stored list stays.
    void forgetDeletedMessageIds() { m_deletedMessageIds.reset(); }

    // Members that are not objects are dropped; text that is not a JSON object gives an
    // empty map.
    const QMap<QString, boost::json::object> &burnStateMap();
    // Drops the id's entry; true when there was one (then flush to keep it).
    bool removeBurnState(const QString &id);
    // An absent or empty map removes the key.
    void flushBurnStateMap();
    // Empty map, key removed.
    void clearBurnStateMap();

private:
    QString m_chatId;
    std::optional<QSet<QString>> m_deletedMessageIds;
    std::optional<QMap<QString, boost::json::object>> m_burnStateMap;
};

} // namespace lanmere
