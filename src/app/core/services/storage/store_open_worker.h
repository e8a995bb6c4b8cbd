#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace lanmere {

class Isar;

// Opens the local store (openIsarWithRecovery) on a thread of its own while the thread that
// created this object goes on, then hands the store over to that thread. Destroying it waits
// for the worker, and a store nobody took closes then, lock and all.
class StoreOpenWorker : public QObject
{
    Q_OBJECT

public:
    explicit StoreOpenWorker(QString directory, QObject *parent = nullptr);
    ~StoreOpenWorker() override;

    // After finished(): the opened store, once; nullptr when it could not be opened.
    std::unique_ptr<Isar> takeIsar();

Q_SIGNALS:
    // On this object's thread, once the worker has ended.
    void finished();

private:
    std::unique_ptr<Isar> m_isar;
    std::unique_ptr<QThread> m_thread;
};

} // namespace lanmere
