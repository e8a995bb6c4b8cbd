/*
 * Opens the SQLite store of a directory and hands out what works on it. open() keeps a fixed
 * order: connect, register the SQL function, switch to write-ahead logging, prepare the schema;
 * only a connection that passed every step becomes an Isar. The three collections are light
 * handles over that one connection, and writeTxn() groups their writes. Long reads go through a
 * reader that is given the path of the same data file.
 */
#include "core/services/storage/isar.h"

#include <QDir>
#include <QLockFile>

#include "core/services/storage/folded_contains.h"
#include "core/services/storage/sqlite_native.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_connection.h"
#include "core/services/storage/store_reader.h"
#include "core/services/storage/store_schema.h"

namespace lanmere {

namespace {

QString timedOutMessage(std::chrono::milliseconds limit)
{
    // Whole seconds are shown as seconds, other limits as milliseconds: 2000 gives "2s", 1500
    // gives "1500ms".
    if (limit.count() % 1000 == 0)
        return QStringLiteral("Isar open timed out after %1s").arg(limit.count() / 1000);
    return QStringLiteral("Isar open timed out after %1ms").arg(limit.count());
}

// WAL lets the readers of a page of messages run beside a write; NORMAL sync keeps the file
// consistent on a crash (the store is a cache, so the last transactions may be lost on power
// failure).
bool configure(StoreConnection &connection)
{
    SqliteStatement journal(connection.handle(), QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.isValid())
        return connection.fail(journal.errorMessage());
    QString mode;
    if (!connection.forEachRow(journal, [&](const SqliteStatement &row) { mode = row.textAt(0); }))
        return false;
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        return connection.fail(QStringLiteral("the store cannot use write-ahead logging"));
    return connection.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

} // namespace

Isar::Isar(QString directory, std::unique_ptr<StoreConnection> connection)
    : m_directory(std::move(directory))
    , m_connection(std::move(connection))
{
}

Isar::~Isar()
{
    // The connections go before the lock, so no other instance opens a file still in use.
    m_reader.reset();
    m_connection.reset();
    m_lock.reset();
}

QString Isar::dataFilePath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("default.isar"));
}

QString Isar::lockFilePath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("default.isar.lock"));
}

QStringList Isar::dataFilePaths(const QString &directory)
{
    const QString data = dataFilePath(directory);
    return {data, data + QStringLiteral("-wal"), data + QStringLiteral("-shm"), data + QStringLiteral("-journal")};
}

std::unique_ptr<Isar> Isar::open(const QString &directory, std::optional<std::chrono::milliseconds> limit,
                                 QString *error)
{
    auto failWith = [&](const QString &message) -> std::unique_ptr<Isar> {
        if (error)
            *error = message;
        return nullptr;
    };

    // Taken before connecting, so the time spent there counts against the limit: if connecting
    // takes 1200 ms of a 5000 ms limit, about 3800 ms are left for the steps below.
    const auto started = SqliteDeadline::Clock::now();
    auto connection = std::make_unique<StoreConnection>(dataFilePath(directory));
    if (!connection->open())
        return failWith(connection->lastError());
    sqlite3 *handle = connection->handle();
    if (!registerFoldedContains(handle))
        return failWith(QStringLiteral("cannot register the store's SQL functions"));

    bool prepared = false;
    QString schemaError;
    bool expired = false;
    {
        // The deadline exists only inside this block, so its verdict is copied to `expired` before
        // it goes.
        std::optional<SqliteDeadline> deadline;
        if (limit)
            deadline.emplace(handle, started + *limit);
        else
            applyStoreBusyTimeout(handle);
        prepared = configure(*connection) && storeschema::prepare(*connection, &schemaError);
        expired = deadline && deadline->expired();
    }
    // Tested before `prepared`, so a step that failed because time ran out is reported as a
    // timeout and not by its own error. An expired opening is refused even when its steps
    // succeeded.
    if (expired)
        return failWith(timedOutMessage(*limit));
    // When configure() fails, prepare() is not run and schemaError stays empty; the cause is then
    // the connection's last error.
    if (!prepared)
        return failWith(schemaError.isEmpty() ? connection->lastError() : schemaError);
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<Isar>(new Isar(directory, std::move(connection)));
}

void Isar::keepLock(std::unique_ptr<QLockFile> lock)
{
    m_lock = std::move(lock);
}

void Isar::moveToThread(QThread *thread)
{
    // Only the main connection moves; m_reader is left as it is, so the first call of reader()
    // belongs on the thread that will keep the store.
    m_connection->moveToThread(thread);
}

MessageCollection Isar::messageModels()
{
    return MessageCollection(m_connection.get());
}

ChatCollection Isar::chatModels()
{
    return ChatCollection(m_connection.get());
}

UserCollection Isar::userModels()
{
    return UserCollection(m_connection.get());
}

bool Isar::writeTxn(const std::function<void()> &body)
{
    return m_connection->inTransaction(body);
}

StoreReader &Isar::reader()
{
    if (!m_reader)
        m_reader = std::make_unique<StoreReader>(dataFilePath(m_directory));
    return *m_reader;
}

bool Isar::clear()
{
    // One transaction around all three, so a reader on another connection sees the store as it was
    // before or fully emptied, not chats without their messages.
    return writeTxn([this] {
        messageModels().clear();
        chatModels().clear();
        userModels().clear();
    });
}

} // namespace lanmere
