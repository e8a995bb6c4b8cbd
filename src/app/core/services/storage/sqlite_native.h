#pragma once

#include <chrono>

class QSqlDatabase;
struct sqlite3;

namespace lanmere {

// The SQLite handle behind an open Qt SQL connection (Qt's driver links the system SQLite,
// the same library we call), or nullptr when the connection is not an open QSQLITE one or
// that library's functions cannot be bound.
sqlite3 *nativeSqliteHandle(const QSqlDatabase &db);

// While alive, every statement on the connection gives up once `deadline` has passed: waits
// for another process's lock end and long statements are interrupted. The opening of a store
// blocks the event loop, so no timer could fire during it; SQLite's own hooks enforce the
// limit instead, on the monotonic clock. Restores the ordinary busy time-out when destroyed.
class SqliteDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    SqliteDeadline(sqlite3 *handle, Clock::time_point deadline);
    ~SqliteDeadline();
    SqliteDeadline(const SqliteDeadline &) = delete;
    SqliteDeadline &operator=(const SqliteDeadline &) = delete;

    bool expired() const { return Clock::now() >= m_deadline; }

private:
    sqlite3 *m_handle;
    Clock::time_point m_deadline;
};

// Outside the opening, a statement waits at most this long for another connection's lock.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{1000};
void applyStoreBusyTimeout(sqlite3 *handle);

} // namespace lanmere
