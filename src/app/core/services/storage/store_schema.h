#pragma once

#include <QString>
#include <QStringList>

namespace lanmere {

class StoreConnection;

namespace storeschema {

// Kept in PRAGMA user_version. A change of any table or index raises it and adds an upgrade
// step from the previous version in store_schema.cpp.
inline constexpr int kVersion = 2;

// The statements of the current schema, collections in the store's order: messages, chats,
// users.
QStringList currentStatements();

// Creates the schema in an empty store or upgrades an older one, in one transaction, and then
// checks that the tables and indexes are exactly the current ones. Fails (with `error` set) on
// a store from a newer client, on an unknown file and on a damaged one.
bool prepare(StoreConnection &connection, QString *error);

// The store's schema as SQLite records it, one "type name: sql" line per table and index,
// sorted, followed by the version; equal texts mean equal schemas.
QString describe(StoreConnection &connection);

} // namespace storeschema
} // namespace lanmere
