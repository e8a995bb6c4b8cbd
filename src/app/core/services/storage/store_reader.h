#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace lanmere {

class StoreConnection;

// Set by the one who asked for a read once its result is no longer wanted: a read not yet
// begun is skipped, one running is stopped where it stands, and no result is delivered.
class ReadCancellation
{
public:
    void cancel() { m_canceled.store(true, std::memory_order_relaxed); }
    bool isCanceled() const { return m_canceled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_canceled{false};
};

// A second connection to the store's file, on a thread of its own, for reads long enough to
// hold up the event loop (a search through every stored message). The store runs in WAL mode,
// so these reads go on beside its writes and each sees what was committed when it began.
// Reads run one at a time, in the order asked; the connection opens on the first.
class StoreReader
{
public:
    explicit StoreReader(QString filePath);
    // Stops the read running, drops those waiting and ends the thread.
    ~StoreReader();
    StoreReader(const StoreReader &) = delete;
    StoreReader &operator=(const StoreReader &) = delete;

    // Runs `read(StoreConnection *)` on the reader's thread (the connection is nullptr when the
    // file cannot be opened), then `done(result)` on this thread through its event loop, unless
    // `receiver` is gone or `cancellation` was set by then. `read` owns copies of what it uses.
    template <typename Read, typename Done>
    void read(std::shared_ptr<const ReadCancellation> cancellation, Read read, QObject *receiver, Done done)
    {
        post(cancellation, [replies = m_replies.get(), cancellation, read = std::move(read), receiver = QPointer<QObject>(receiver),
                            done = std::move(done)](StoreConnection *connection) mutable {
            auto result = read(connection);
            if (cancellation->isCanceled())
                return;
            // Delivered through an object of this reader's owner thread: the receiver may be
            // deleted there at any time, and is only looked at there.
            QMetaObject::invokeMethod(
                replies,
                [cancellation, receiver = std::move(receiver), done = std::move(done),
                 result = std::move(result)]() mutable {
                    if (receiver && !cancellation->isCanceled())
                        done(std::move(result));
                },
                Qt::QueuedConnection);
        });
    }

    // For tests: returns once every read asked for before has ended and its result (if any)
    // is on its way to this thread's event loop.
    void waitForReads();

private:
    class Thread;

    void post(std::shared_ptr<const ReadCancellation> cancellation, std::function<void(StoreConnection *)> job);

    std::unique_ptr<QObject> m_replies;
    std::unique_ptr<Thread> m_thread;
};

} // namespace lanmere
