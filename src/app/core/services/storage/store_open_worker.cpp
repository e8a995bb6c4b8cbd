#include "core/services/storage/store_open_worker.h"

#include <QThread>

#include <exception>

#include "core/services/storage/isar.h"
#include "core/services/storage/store_log.h"
#include "core/services/storage/store_opener.h"

namespace lanmere {

StoreOpenWorker::StoreOpenWorker(QString directory, QObject *parent)
    : QObject(parent)
{
    m_thread.reset(QThread::create([this, directory = std::move(directory), owner = thread()] {
        // Nothing may escape a thread; a failure leaves the client without a store, as a
        // store that cannot be opened does.
        try {
            m_isar = openIsarWithRecovery(directory);
        } catch (const std::exception &error) {
            qCWarning(lcStore) << "opening the local store failed:" << error.what();
        }
        if (m_isar)
            m_isar->moveToThread(owner);
    }));
    // Emitted on the worker, delivered here through this thread's event loop: the store is
    // read only after the worker has written it.
    connect(m_thread.get(), &QThread::finished, this, &StoreOpenWorker::finished);
    m_thread->start();
}

StoreOpenWorker::~StoreOpenWorker()
{
    m_thread->wait();
}

std::unique_ptr<Isar> StoreOpenWorker::takeIsar()
{
    return std::move(m_isar);
}

} // namespace lanmere
