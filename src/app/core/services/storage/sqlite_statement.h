#pragma once

#include <cstdint>

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace lanmere {

// One prepared statement on a store connection's SQLite handle. Qt SQL's binding layer builds
// a placeholder name for every bound value (three times the cost of the insert itself on a
// bulk write), so the store runs its statements on the handle of the Qt SQL connection
// directly. Bind and column positions count from 0.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *handle, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    QString errorMessage() const;

    void bindNull(int position);
    void bindInt64(int position, std::int64_t value);
    // Bound without a copy: `value` must stay alive until the statement is reset.
    void bindText(int position, const QString &value);
    void clearBindings();

    // Steps once: true with a row, false when done or failed (see failed()).
    bool next();
    bool failed() const { return m_failed; }
    // Ready to run again; keeps the bindings.
    void reset();

    bool isNull(int column) const;
    std::int64_t int64At(int column) const;
    QString textAt(int column) const;

private:
    sqlite3 *m_handle;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_failed = false;
};

} // namespace lanmere
