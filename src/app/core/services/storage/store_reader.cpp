#include "core/services/storage/store_reader.h"

#include <QSemaphore>
#include <QThread>

#include "core/services/storage/folded_contains.h"
#include "core/services/storage/libsqlite.h"
#include "core/services/storage/sqlite_native.h"
#include "core/services/storage/store_connection.h"
#include "core/services/storage/store_log.h"

namespace lanmere {

namespace {

constexpr int kProgressStep = 1000; // virtual machine steps between checks for a stop

// The reader's searches walk the whole message table. Read through a map of the file they take
// a third of the time they take page by page through read calls (10 against 28 ms at 100,000
// messages); the pages are the system's file cache either way, shared, not copied.
constexpr qint64 kMappedBytes = 256LL * 1024 * 1024;

// What a running read's progress hook looks at.
struct RunningRead
{
    const ReadCancellation *cancellation = nullptr;
    const std::atomic<bool> *stopping = nullptr;
};

int interruptWhenUnwanted(void *running)
{
    const auto *read = static_cast<const RunningRead *>(running);
    return read->cancellation->isCanceled() || read->stopping->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

// The reader's thread: runs posted reads in its event loop and owns the connection, which Qt
// SQL serves only on the thread that opened it.
class StoreReader::Thread : public QThread
{
public:
    explicit Thread(QString filePath) : m_filePath(std::move(filePath)) {}

    // Lives in this thread; reads are posted to it.
    QObject jobs;
    std::atomic<bool> stopping{false};

    void runJob(const ReadCancellation &cancellation, const std::function<void(StoreConnection *)> &job)
    {
        if (cancellation.isCanceled() || stopping.load(std::memory_order_relaxed))
            return;
        StoreConnection *connection = this->connection();
        if (!connection) {
            job(nullptr);
            return;
        }
        RunningRead running{&cancellation, &stopping};
        const LibSqlite &sqlite = *LibSqlite::get();
        sqlite.sqlite3_progress_handler(connection->handle(), kProgressStep, interruptWhenUnwanted, &running);
        job(connection);
        sqlite.sqlite3_progress_handler(connection->handle(), 0, nullptr, nullptr);
    }

protected:
    void run() override
    {
        exec();
        m_connection.reset();
    }

private:
    StoreConnection *connection()
    {
        if (m_opened)
            return m_connection.get();
        m_opened = true;
        auto connection = std::make_unique<StoreConnection>(m_filePath);
        // Never a writer: the store's own connection keeps the schema and every write.
        connection->database().setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!connection->open() || !registerFoldedContains(connection->handle())) {
            qCWarning(lcStore).noquote() << "the store's reader cannot open:" << connection->lastError();
            return nullptr;
        }
        applyStoreBusyTimeout(connection->handle());
        // A build of SQLite without mapping ignores this and reads as before.
        connection->execute(QStringLiteral("PRAGMA mmap_size = %1").arg(kMappedBytes));
        m_connection = std::move(connection);
        return m_connection.get();
    }

    QString m_filePath;
    std::unique_ptr<StoreConnection> m_connection;
    bool m_opened = false;
};

StoreReader::StoreReader(QString filePath)
    : m_replies(std::make_unique<QObject>())
    , m_thread(std::make_unique<Thread>(std::move(filePath)))
{
    m_thread->setObjectName(QStringLiteral("store reader"));
    m_thread->jobs.moveToThread(m_thread.get());
    m_thread->start();
}

StoreReader::~StoreReader()
{
    m_thread->stopping.store(true, std::memory_order_relaxed);
    m_thread->quit();
    m_thread->wait();
}

void StoreReader::post(std::shared_ptr<const ReadCancellation> cancellation,
                       std::function<void(StoreConnection *)> job)
{
    Thread *thread = m_thread.get();
    QMetaObject::invokeMethod(
        &thread->jobs,
        [thread, cancellation = std::move(cancellation), job = std::move(job)] { thread->runJob(*cancellation, job); },
        Qt::QueuedConnection);
}

void StoreReader::waitForReads()
{
    QSemaphore done;
    QMetaObject::invokeMethod(&m_thread->jobs, [&done] { done.release(); }, Qt::QueuedConnection);
    done.acquire();
}

} // namespace lanmere
