#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include <QHashFunctions>
#include <QSqlDatabase>
#include <QString>

class QThread;
struct sqlite3;

namespace lanmere {

class SqliteStatement;

// One named Qt SQL connection to a store file plus its write-transaction state. Every
// statement of the store runs through it, so a failure anywhere inside a transaction marks
// the whole transaction for rollback even when the caller ignores that statement's result.
class StoreConnection
{
public:
    explicit StoreConnection(const QString &filePath);
    ~StoreConnection();
    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    bool open();
    QString lastError() const { return m_lastError; }

    // Hands the connection over to `thread`: Qt SQL serves a connection only on its driver's
    // thread. Called on the thread that holds it now, once that thread is done with it.
    void moveToThread(QThread *thread);

    QSqlDatabase database() const { return m_db; }
    sqlite3 *handle() const { return m_handle; }

    // A prepared statement for `sql`, kept for the connection's life (the store's statements
    // come from a small fixed set). nullptr when it does not compile. Not re-entrant: finish
    // one use before the next.
    SqliteStatement *statement(const QString &sql);

    // Runs a statement that gives no rows, then resets it and clears its bindings.
    bool run(SqliteStatement &statement);
    // Steps through the rows, then resets the statement and clears its bindings; false when
    // stepping failed.
    bool forEachRow(SqliteStatement &statement, const std::function<void(const SqliteStatement &)> &row);
    // Compiles and runs fixed SQL without parameters, once (not kept).
    bool execute(const QString &sql);

    // Runs `body` as one transaction: committed when every statement in it succeeded, rolled
    // back otherwise (an exception from the body also rolls back and propagates). A call
    // inside a running transaction joins it.
    bool inTransaction(const std::function<void()> &body);
    bool transactionActive() const { return m_depth > 0; }

    // Records a failure found by the caller: gives false, and a running transaction rolls back.
    bool fail(const QString &message);

private:
    void finish(SqliteStatement &statement);
    void closeTransaction(bool commit);

    QString m_name;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>> m_statements;
    QString m_lastError;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace lanmere
