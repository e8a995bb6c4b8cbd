/*
 * Keeps text values by key in one SQLite table, over a database connection of the object's own.
 * The constructor leaves that connection either open with the table in place or closed, and the
 * other methods test this state before they query. Reads also serve contains() and the check for
 * an unchanged value before a write.
 */
#include "core/platform/sqlite_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace lanmere {

SqlitePreferences::SqlitePreferences(const QString &filePath)
    : m_filePath(filePath)
    , m_connection(QStringLiteral("preferences-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // SQLite creates a missing file but not the folders above it.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Qt registers connections by name for the whole process, and a repeated name replaces the
    // earlier connection. The UUID keeps several stores apart, even on the same file.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(filePath);
    if (!m_db.open())
        return;
    QSqlQuery query(m_db);
    // WAL with NORMAL sync: a write is one appended page, safe against a crash of the client.
    const bool ready = query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
                       && query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
                       && query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries "
                                                    "(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID"));
    // A failed setup statement closes the database, so isOpen() also tells that the table exists.
    if (!ready)
        m_db.close();
}

SqlitePreferences::~SqlitePreferences()
{
    m_db.close();
    // The member must let go of the connection before removeDatabase(), which warns when a
    // QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

std::optional<QString> SqlitePreferences::readEntry(const QString &key) const
{
    if (!m_db.isOpen() || key.isEmpty())
        return std::nullopt;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT value FROM entries WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool SqlitePreferences::writeEntry(const QString &key, const QString &entry)
{
    if (!m_db.isOpen() || key.isEmpty())
        return false;
    // An unchanged value costs no write.
    if (readEntry(key) == entry)
        return true;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(entry);
    return query.exec();
}

bool SqlitePreferences::remove(const QString &key)
{
    // writeEntry() refuses an empty key, so there is nothing to remove, and this succeeds even
    // with the database closed.
    if (key.isEmpty())
        return true;
    if (!m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM entries WHERE key = ?"));
    query.addBindValue(key);
    // True also for a key that was absent: a DELETE that matches no row still succeeds.
    return query.exec();
}

bool SqlitePreferences::contains(const QString &key) const
{
    return readEntry(key).has_value();
}

QStringList SqlitePreferences::keys() const
{
    QStringList keys;
    if (!m_db.isOpen())
        return keys;
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("SELECT key FROM entries ORDER BY key"))) {
        while (query.next())
            keys.append(query.value(0).toString());
    }
    return keys;
}

bool SqlitePreferences::clear()
{
    if (!m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    return query.exec(QStringLiteral("DELETE FROM entries"));
}

} // namespace lanmere
