/*
 * Opens one SQLite file through Qt's QSQLITE driver and runs prepared statements directly on the
 * driver's native handle. That handle is null until open() succeeds, so no statement can be
 * compiled before then. Failures of statements meet in fail(), which keeps the message and, while
 * a transaction runs, sets the flag that inTransaction() reads to choose between commit and
 * rollback. Joined calls share that flag, so one failure undoes the work of every level.
 */
#include "core/services/storage/store_connection.h"

#include <atomic>

#include <QSqlDriver>
#include <QSqlError>

#include "core/services/storage/sqlite_native.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_log.h"

namespace lanmere {

namespace {

QString uniqueConnectionName()
{
    // Atomic, as connections may be created on different threads; addDatabase() under a name
    // already in use would replace the earlier connection.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("lanmere-store-%1").arg(++counter);
}

} // namespace

StoreConnection::StoreConnection(const QString &filePath)
    : m_name(uniqueConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(filePath);
}

StoreConnection::~StoreConnection()
{
    // SQLite refuses to close a handle with statements still prepared.
    m_statements.clear();
    m_db.close();
    // The member lets go of the connection first, because removeDatabase() expects no QSqlDatabase
    // copy to refer to it any more.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool StoreConnection::open()
{
    if (!m_db.isValid())
        return fail(QStringLiteral("the SQLite driver is not available"));
    if (!m_db.open())
        return fail(m_db.lastError().text());
    m_handle = nativeSqliteHandle(m_db);
    if (!m_handle)
        return fail(QStringLiteral("the SQLite driver gives no native handle"));
    return true;
}

void StoreConnection::moveToThread(QThread *thread)
{
    // The driver is the connection's only thread-bound part: the name, the SQLite handle, its
    // statements and functions are not tied to a thread.
    if (QSqlDriver *driver = m_db.driver())
        driver->moveToThread(thread);
}

SqliteStatement *StoreConnection::statement(const QString &sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    auto prepared = std::make_unique<SqliteStatement>(m_handle, sql);
    // A statement that does not compile is not kept, so the next call with the same SQL compiles
    // it again.
    if (!prepared->isValid()) {
        fail(prepared->errorMessage());
        return nullptr;
    }
    return m_statements.emplace(sql, std::move(prepared)).first->second.get();
}

bool StoreConnection::run(SqliteStatement &statement)
{
    while (statement.next()) {
    }
    const bool ok = !statement.failed();
    const QString error = ok ? QString() : statement.errorMessage();
    finish(statement);
    return ok || fail(error);
}

bool StoreConnection::forEachRow(SqliteStatement &statement, const std::function<void(const SqliteStatement &)> &row)
{
    while (statement.next())
        row(statement);
    const bool ok = !statement.failed();
    const QString error = ok ? QString() : statement.errorMessage();
    finish(statement);
    return ok || fail(error);
}

void StoreConnection::finish(SqliteStatement &statement)
{
    // Bound texts point into the caller's strings; a kept statement must not outlive them.
    statement.reset();
    // Resetting an SQLite statement alone leaves its bound values in place.
    statement.clearBindings();
}

bool StoreConnection::execute(const QString &sql)
{
    SqliteStatement prepared(m_handle, sql);
    if (!prepared.isValid())
        return fail(prepared.errorMessage());
    return run(prepared);
}

bool StoreConnection::inTransaction(const std::function<void()> &body)
{
    if (m_depth > 0) {
        // Joined: the outermost call decides.
        ++m_depth;
        // Lowers the depth even when the body throws: a joined call goes from 1 to 2 and back to
        // 1, and never ends the transaction itself.
        struct Leave
        {
            int &depth;
            ~Leave() { --depth; }
        } leave{m_depth};
        body();
        // Also false when the failure came before this joined call, since the flag covers the
        // whole transaction.
        return !m_failed;
    }

    if (!m_db.transaction())
        return fail(m_db.lastError().text());
    m_depth = 1;
    m_failed = false;
    try {
        body();
    } catch (...) {
        closeTransaction(false);
        throw;
    }
    closeTransaction(!m_failed);
    return !m_failed;
}

void StoreConnection::closeTransaction(bool commit)
{
    m_depth = 0;
    // A commit can fail, for instance while another connection keeps the file busy. The work is
    // then rolled back, and m_failed makes inTransaction() return false although its body
    // succeeded.
    if (commit && m_db.commit()) {
        m_failed = false;
        return;
    }
    if (commit)
        m_lastError = m_db.lastError().text();
    m_db.rollback();
    m_failed = true;
}

bool StoreConnection::fail(const QString &message)
{
    m_lastError = message;
    if (m_depth > 0)
        m_failed = true;
    qCDebug(lcStore).noquote() << "store statement failed:" << message;
    return false;
}

} // namespace lanmere
