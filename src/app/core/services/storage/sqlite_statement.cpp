#include "core/services/storage/sqlite_statement.h"

#include "core/services/storage/libsqlite.h"

namespace lanmere {

// A statement is prepared only on a handle, and a handle exists only with SQLite bound: every
// call below on a prepared statement finds the table. An unprepared one does nothing, fails
// its steps and reads as NULL.

SqliteStatement::SqliteStatement(sqlite3 *handle, const QString &sql)
    : m_handle(handle)
{
    if (!m_handle)
        return;
    const LibSqlite &sqlite = *LibSqlite::get();
    if (sqlite.sqlite3_prepare16_v3(m_handle, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                    SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
        != SQLITE_OK) {
        sqlite.sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    if (m_stmt)
        LibSqlite::get()->sqlite3_finalize(m_stmt);
}

QString SqliteStatement::errorMessage() const
{
    if (!m_handle)
        return QStringLiteral("no SQLite handle");
    return QString::fromUtf8(LibSqlite::get()->sqlite3_errmsg(m_handle));
}

void SqliteStatement::bindNull(int position)
{
    if (m_stmt)
        LibSqlite::get()->sqlite3_bind_null(m_stmt, position + 1);
}

void SqliteStatement::bindInt64(int position, std::int64_t value)
{
    if (m_stmt)
        LibSqlite::get()->sqlite3_bind_int64(m_stmt, position + 1, sqlite3_int64(value));
}

void SqliteStatement::bindText(int position, const QString &value)
{
    if (!m_stmt)
        return;
    // A null QString has no buffer; SQLite reads a null pointer as NULL, not as empty text.
    static const char16_t empty[] = u"";
    const char16_t *data = value.isNull() ? empty : reinterpret_cast<const char16_t *>(value.utf16());
    LibSqlite::get()->sqlite3_bind_text16(m_stmt, position + 1, data, int(value.size() * sizeof(char16_t)),
                                          SQLITE_STATIC);
}

void SqliteStatement::clearBindings()
{
    if (m_stmt)
        LibSqlite::get()->sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::next()
{
    const int result = m_stmt ? LibSqlite::get()->sqlite3_step(m_stmt) : SQLITE_MISUSE;
    if (result == SQLITE_ROW)
        return true;
    m_failed = result != SQLITE_DONE;
    return false;
}

void SqliteStatement::reset()
{
    if (m_stmt)
        LibSqlite::get()->sqlite3_reset(m_stmt);
    m_failed = false;
}

bool SqliteStatement::isNull(int column) const
{
    return !m_stmt || LibSqlite::get()->sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::int64At(int column) const
{
    return m_stmt ? std::int64_t(LibSqlite::get()->sqlite3_column_int64(m_stmt, column)) : 0;
}

QString SqliteStatement::textAt(int column) const
{
    if (!m_stmt)
        return QString();
    const LibSqlite &sqlite = *LibSqlite::get();
    const auto *data = static_cast<const char16_t *>(sqlite.sqlite3_column_text16(m_stmt, column));
    if (!data)
        return isNull(column) ? QString() : QStringLiteral("");
    return QString::fromUtf16(data, sqlite.sqlite3_column_bytes16(m_stmt, column) / qsizetype(sizeof(char16_t)));
}

} // namespace lanmere
