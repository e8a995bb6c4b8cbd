#include "core/services/storage/store_schema.h"

#include <algorithm>
#include <optional>

#include "core/services/storage/models/chat_collection.h"
#include "core/services/storage/models/message_collection.h"
#include "core/services/storage/models/user_collection.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_connection.h"

namespace lanmere::storeschema {

namespace {

std::optional<int> readVersion(StoreConnection &connection)
{
    SqliteStatement query(connection.handle(), QStringLiteral("PRAGMA user_version"));
    if (!query.isValid()) {
        connection.fail(query.errorMessage());
        return std::nullopt;
    }
    std::optional<int> version;
    if (!connection.forEachRow(query, [&](const SqliteStatement &row) { version = int(row.int64At(0)); }) || !version)
        return std::nullopt;
    return version;
}

// The tables and indexes in the file, as "type name: sql" lines, sorted.
std::optional<QStringList> readObjects(StoreConnection &connection)
{
    SqliteStatement query(connection.handle(),
                          QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"));
    if (!query.isValid()) {
        connection.fail(query.errorMessage());
        return std::nullopt;
    }
    QStringList objects;
    const bool ok = connection.forEachRow(query, [&](const SqliteStatement &row) {
        objects.append(QStringLiteral("%1 %2: %3").arg(row.textAt(0), row.textAt(1), row.textAt(2)));
    });
    if (!ok)
        return std::nullopt;
    objects.sort();
    return objects;
}

// The name a CREATE statement of the current schema gives its table or index.
QString createdName(const QString &statement)
{
    const qsizetype nameStart = statement.indexOf(u'"') + 1;
    return statement.mid(nameStart, statement.indexOf(u'"', nameStart) - nameStart);
}

// Runs the current schema's statement for `name`, so an upgraded store records exactly what a
// fresh one does.
bool createAsCurrent(StoreConnection &connection, const QString &name)
{
    for (const QString &statement : currentStatements()) {
        if (createdName(statement) == name)
            return connection.execute(statement);
    }
    return false;
}

// Upgrades a store of `version` to version + 1. Each schema version after the first adds the
// step from its predecessor here; the fresh schema never goes through them.
bool upgradeFrom(int version, StoreConnection &connection)
{
    switch (version) {
    case 1:
        return createAsCurrent(connection, QStringLiteral("MessageModel_type_createdAt"));
    default:
        return false;
    }
}

bool createCurrent(StoreConnection &connection)
{
    for (const QString &statement : currentStatements()) {
        if (!connection.execute(statement))
            return false;
    }
    return true;
}

bool matchesCurrent(const QStringList &objects)
{
    // What SQLite records for a fresh schema is exactly the statements that created it.
    QStringList expected;
    for (const QString &statement : currentStatements()) {
        const bool isTable = statement.startsWith(QStringLiteral("CREATE TABLE"));
        expected.append(QStringLiteral("%1 %2: %3").arg(isTable ? QStringLiteral("table") : QStringLiteral("index"),
                                                        createdName(statement), statement));
    }
    expected.sort();
    return objects == expected;
}

} // namespace

QStringList currentStatements()
{
    return MessageCollection::schema() + ChatCollection::schema() + UserCollection::schema();
}

bool prepare(StoreConnection &connection, QString *error)
{
    auto failWith = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const std::optional<int> version = readVersion(connection);
    if (!version)
        return failWith(connection.lastError());
    if (*version > kVersion)
        return failWith(QStringLiteral("the store was written by a newer client (schema %1)").arg(*version));

    if (*version < kVersion) {
        const std::optional<QStringList> before = readObjects(connection);
        if (!before)
            return failWith(connection.lastError());
        if (*version == 0 && !before->isEmpty())
            return failWith(QStringLiteral("the file holds tables of an unknown store"));
        const bool upgraded = connection.inTransaction([&] {
            bool ok = true;
            if (*version == 0)
                ok = createCurrent(connection);
            // A fresh store is created as the current schema: it takes no upgrade step.
            for (int from = *version == 0 ? kVersion : *version; ok && from < kVersion; ++from)
                ok = upgradeFrom(from, connection);
            if (ok)
                connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
            else
                connection.fail(QStringLiteral("no upgrade from schema %1").arg(*version));
        });
        if (!upgraded)
            return failWith(connection.lastError());
    }

    const std::optional<QStringList> objects = readObjects(connection);
    if (!objects)
        return failWith(connection.lastError());
    if (!matchesCurrent(*objects))
        return failWith(QStringLiteral("the store's tables differ from schema %1").arg(kVersion));
    return true;
}

QString describe(StoreConnection &connection)
{
    const std::optional<QStringList> objects = readObjects(connection);
    const std::optional<int> version = readVersion(connection);
    QStringList lines = objects.value_or(QStringList{QStringLiteral("<unreadable>")});
    lines.append(QStringLiteral("user_version %1").arg(version.value_or(-1)));
    return lines.join(u'\n');
}

} // namespace lanmere::storeschema
