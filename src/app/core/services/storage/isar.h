#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "core/services/storage/models/chat_collection.h"
#include "core/services/storage/models/message_collection.h"
#include "core/services/storage/models/user_collection.h"

class QLockFile;
class QThread;

namespace lanmere {

class StoreConnection;
class StoreReader;

// The opened local store: one SQLite file (WAL) holding the message, chat and user
// collections. It lives on the thread that opened it until moved; every call is synchronous
// and cheap enough for the event loop (the store is a small cache), except reads that may
// go through every stored message: those run on reader().
class Isar
{
public:
    ~Isar();
    Isar(const Isar &) = delete;
    Isar &operator=(const Isar &) = delete;

    // "default.isar" and "default.isar.lock" in `directory`.
    static QString dataFilePath(const QString &directory);
    static QString lockFilePath(const QString &directory);
    // The data file and the side files SQLite keeps beside it.
    static QStringList dataFilePaths(const QString &directory);

    // Opens or creates the store in `directory`, which must exist. With a `limit`, an opening
    // that takes longer fails with "Isar open timed out after …". On failure gives nullptr and
    // sets `error`. Opening does not lock the folder: see cleanStaleIsarLock.
    static std::unique_ptr<Isar> open(const QString &directory, std::optional<std::chrono::milliseconds> limit = {},
                                      QString *error = nullptr);

    // Holds the folder's lock until the store is closed.
    void keepLock(std::unique_ptr<QLockFile> lock);

    // Hands the store over to `thread`, which uses it from then on; called on the thread that
    // holds it now, once that thread is done with it.
    void moveToThread(QThread *thread);

    QString directory() const { return m_directory; }

    MessageCollection messageModels();
    ChatCollection chatModels();
    UserCollection userModels();

    // Runs `body` as one write transaction: every write in it lands, or none does. Reads in
    // the body see the transaction's writes. A call inside a running transaction joins it.
    bool writeTxn(const std::function<void()> &body);

    // Removes every record of every collection in one write transaction; the store stays open.
    bool clear();

    // A second connection on a thread of its own for long reads, made on first use; results
    // come back to the thread that first asked, which is the store's thread.
    StoreReader &reader();

    // For the schema and tests: the connection behind the store.
    StoreConnection &connection() { return *m_connection; }

private:
    Isar(QString directory, std::unique_ptr<StoreConnection> connection);

    QString m_directory;
    std::unique_ptr<StoreConnection> m_connection;
    std::unique_ptr<StoreReader> m_reader;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace lanmere
