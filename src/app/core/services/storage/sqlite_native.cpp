/*
 * Reaches the SQLite handle beneath a Qt SQL connection and puts a time limit on its work.
 * SqliteDeadline installs two hooks on the handle, one for lock waits and one for long-running
 * statements, and its destructor puts the ordinary time-out back.
 */
#include "core/services/storage/sqlite_native.h"

#include <cstring>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include "core/services/storage/libsqlite.h"

namespace lanmere {

sqlite3 *nativeSqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The cast below is valid only if the variant really holds an sqlite3 pointer, hence the check
    // by type name.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0 || !LibSqlite::get())
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

namespace {

constexpr int kProgressStep = 1000; // virtual machine steps between deadline checks
constexpr int kBusyPollMs = 5;

// A non-zero result makes SQLite interrupt the running statement.
int interruptWhenExpired(void *self)
{
    return static_cast<const SqliteDeadline *>(self)->expired() ? 1 : 0;
}

int waitUntilExpired(void *self, int)
{
    // Zero ends the wait, and the statement fails as busy.
    if (static_cast<const SqliteDeadline *>(self)->expired())
        return 0;
    LibSqlite::get()->sqlite3_sleep(kBusyPollMs);
    return 1;
}

} // namespace

SqliteDeadline::SqliteDeadline(sqlite3 *handle, Clock::time_point deadline)
    : m_handle(handle)
    , m_deadline(deadline)
{
    if (!m_handle)
        return;
    const LibSqlite &sqlite = *LibSqlite::get();
    // SQLite keeps this address, so the handle must stay open until the destructor has run.
    sqlite.sqlite3_busy_handler(m_handle, waitUntilExpired, this);
    sqlite.sqlite3_progress_handler(m_handle, kProgressStep, interruptWhenExpired, this);
}

SqliteDeadline::~SqliteDeadline()
{
    if (!m_handle)
        return;
    LibSqlite::get()->sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    // A connection has one busy handler, so setting the time-out also removes ours.
    applyStoreBusyTimeout(m_handle);
}

void applyStoreBusyTimeout(sqlite3 *handle)
{
    if (handle)
        LibSqlite::get()->sqlite3_busy_timeout(handle, int(kStoreBusyTimeout.count()));
}

} // namespace lanmere
