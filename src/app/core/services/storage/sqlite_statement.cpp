#include "core/services/storage/sqlite_statement.h"

#include <sqlite3.h>

namespace lanmere {

SqliteStatement::SqliteStatement(sqlite3 *handle, const QString &sql)
    : m_handle(handle)
{
    if (!m_handle)
        return;
    if (sqlite3_prepare16_v3(m_handle, sql.utf16(), int(sql.size() * sizeof(char16_t)), SQLITE_PREPARE_PERSISTENT,
                             &m_stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

QString SqliteStatement::errorMessage() const
{
    if (!m_handle)
        return QStringLiteral("no SQLite handle");
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

void SqliteStatement::bindNull(int position)
{
    sqlite3_bind_null(m_stmt, position + 1);
}

void SqliteStatement::bindInt64(int position, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, position + 1, sqlite3_int64(value));
}

void SqliteStatement::bindText(int position, const QString &value)
{
    // A null QString has no buffer; SQLite reads a null pointer as NULL, not as empty text.
    static const char16_t empty[] = u"";
    const char16_t *data = value.isNull() ? empty : reinterpret_cast<const char16_t *>(value.utf16());
    sqlite3_bind_text16(m_stmt, position + 1, data, int(value.size() * sizeof(char16_t)), SQLITE_STATIC);
}

void SqliteStatement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::next()
{
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    m_failed = result != SQLITE_DONE;
    return false;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    m_failed = false;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::int64At(int column) const
{
    return std::int64_t(sqlite3_column_int64(m_stmt, column));
}

QString SqliteStatement::textAt(int column) const
{
    const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, column));
    if (!data)
        return isNull(column) ? QString() : QStringLiteral("");
    return QString::fromUtf16(data, sqlite3_column_bytes16(m_stmt, column) / qsizetype(sizeof(char16_t)));
}

} // namespace lanmere
