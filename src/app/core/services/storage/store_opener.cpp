#include "core/services/storage/store_opener.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_log.h"
#include "core/services/storage/store_open_worker.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace lanmere {

namespace {

// A lock file that QLockFile cannot read (empty, or written by something else) says nothing
// about its owner. A running QLockFile owner holds an advisory lock on it; where that can be
// probed, a file nobody holds is stale. Elsewhere the file cannot be removed while in use.
bool unreadableLockIsFree(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
#else
    Q_UNUSED(path);
    return true;
#endif
}

std::unique_ptr<Isar> attemptOpen(const QString &directory, std::optional<std::chrono::milliseconds> limit)
{
    QString error;
    auto isar = Isar::open(directory, limit, &error);
    if (!isar)
        qCWarning(lcStore).noquote() << "opening the local store failed:" << error;
    return isar;
}

} // namespace

std::unique_ptr<QLockFile> cleanStaleIsarLock(const QString &directory)
{
    const QString path = Isar::lockFilePath(directory);
    auto lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock stale: the store stays open for the whole run.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        if (!lock->getLockInfo(&pid, &host, &application) && unreadableLockIsFree(path)) {
            QFile::remove(path);
            if (lock->tryLock(0))
                return lock;
        }
    }
    qCWarning(lcStore) << "the local store is in use by another running instance or its lock cannot be taken";
    return nullptr;
}

void deleteIsarFiles(const QString &directory)
{
    for (const QString &path : Isar::dataFilePaths(directory)) {
        if (QFile::exists(path) && !QFile::remove(path))
            qCWarning(lcStore) << "cannot delete a store file";
    }
}

std::unique_ptr<Isar> openIsarWithRecovery(const QString &directory, std::chrono::milliseconds firstAttemptLimit)
{
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        qCWarning(lcStore) << "no folder for the local store";
        return nullptr;
    }
    std::unique_ptr<QLockFile> lock = cleanStaleIsarLock(directory);
    if (!lock)
        return nullptr;
    // The lock stays taken across both attempts, so no other instance opens the store while
    // its files are deleted and rebuilt.
    std::unique_ptr<Isar> isar = attemptOpen(directory, firstAttemptLimit);
    if (!isar) {
        deleteIsarFiles(directory);
        isar = attemptOpen(directory, std::nullopt);
    }
    if (isar)
        isar->keepLock(std::move(lock));
    return isar;
}

QString defaultStoreDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QCoro::Task<bool> openLocalStore(IsarService &service, QString directory)
{
    // The application owns the worker and ends it as its event loop ends, while Qt still runs
    // (the worker's first attempt needs the application to load the SQL driver): a process
    // that quits mid-opening never resumes this task, yet it closes the store it opened.
    QCoreApplication *application = QCoreApplication::instance();
    QPointer<StoreOpenWorker> worker = new StoreOpenWorker(std::move(directory), application);
    if (application)
        QObject::connect(application, &QCoreApplication::aboutToQuit, worker, &QObject::deleteLater);
    auto ended = qCoro(worker.data(), &StoreOpenWorker::finished);
    co_await ended;
    if (!worker)
        co_return false;
    std::unique_ptr<Isar> isar = worker->takeIsar();
    delete worker;
    co_return service.setIsar(std::move(isar));
}

} // namespace lanmere
