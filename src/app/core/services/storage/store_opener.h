#pragma once

#include <chrono>
#include <memory>

#include <QCoroTask>
#include <QString>

class QLockFile;

namespace lanmere {

class Isar;
class IsarService;

inline constexpr std::chrono::milliseconds kIsarOpenLimit{10000};

// Takes "default.isar.lock" in `directory` for this process. A lock left by a process that no
// longer runs (or a lock file that is not one of ours) is stale and removed first; a lock held
// by a running instance is left alone, and then nothing is returned: that instance owns the
// store. Never fails otherwise than by returning nullptr.
std::unique_ptr<QLockFile> cleanStaleIsarLock(const QString &directory);

// Deletes the data file and SQLite's side files beside it, each only when it exists; a failure
// on one does not stop the others. The lock file is not ours to delete here: the caller holds
// it while the store is rebuilt, so no second instance opens the half-deleted store.
void deleteIsarFiles(const QString &directory);

// The opening contract: take the lock, open with a time limit, and on any failure delete the
// store's files and open once more without a limit. nullptr when the lock is held by another
// running instance or both attempts fail; the client then runs without a store.
std::unique_ptr<Isar> openIsarWithRecovery(const QString &directory,
                                           std::chrono::milliseconds firstAttemptLimit = kIsarOpenLimit);

// The user's documents folder, where the store lives.
QString defaultStoreDirectory();

// Start-up: opens the store in `directory` on a worker thread while the calling thread goes
// on, then hands it to `service` on the calling thread, whose event loop must run. False when
// the client runs without a store; no failure escapes. A process that quits first waits for
// the worker as it leaves its event loop, and the store closes.
QCoro::Task<bool> openLocalStore(IsarService &service, QString directory = defaultStoreDirectory());

} // namespace lanmere
