/*
 * Tests opening the on-disk store against real files in a temporary folder. Isar::open makes a
 * single attempt and refuses files it can't use, openIsarWithRecovery may delete such files and
 * start empty, and openLocalStore opens on a worker and hands the store to the process-wide
 * IsarService. A typical case writes a marker chat, closes the store by leaving a block, changes
 * the files or the lock from outside, then opens again and looks for the chat. That closing
 * matters, because an open store holds the lock file and keeps a second one out.
 */
#include <chrono>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_open_worker.h"
#include "core/services/storage/store_opener.h"
#include "core/services/storage/store_schema.h"
#include "store_test_support.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace std::chrono_literals;
using lanmere::testing::finished;
using lanmere::testing::scalar;

namespace {

ChatModel chat(const QString &id)
{
    ChatModel row;
    row.id = id;
    row.name = id;
    return row;
}

// A short write counts as failure. The local QFile closes on return, so the bytes are on their way
// to the file before the caller opens the store.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A plain SQLite connection of the test's own, outside the store.
class RawConnection
{
public:
    // The object's address goes into the connection name, so two live objects never share one.
    // SQLite creates a missing file, which lets a test build a database before the store has ever
    // run.
    explicit RawConnection(const QString &path)
        : m_name(QStringLiteral("raw-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // Qt wants no QSqlDatabase copy or query alive when a connection is removed. The handle here
    // is a temporary that dies with its statement, and exec() keeps its query local for the same
    // reason. Passing false avoids reopening the connection just to close it.
    ~RawConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql);
    }

private:
    QString m_name;
};

bool storeHasChat(Isar &isar, const QString &id)
{
    return isar.chatModels().filter().idEqualTo(id).findFirst().has_value();
}

} // namespace

class StoreOpeningTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test and each data row, so no row sees files left by another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // The service outlives a single test, so it is reset first: a store it still held would have
    // its folder removed underneath it, and the next test would not start without a store.
    void cleanup()
    {
        IsarService::instance().resetForTesting();
        m_dir.reset();
    }

    void freshStoreUsesTheNamedFilesAndWal()
    {
        auto isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        QVERIFY(QFile::exists(path(QStringLiteral("default.isar"))));
        QVERIFY(QFile::exists(path(QStringLiteral("default.isar.lock"))));
        QCOMPARE(scalar(*isar, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(scalar(*isar, QStringLiteral("PRAGMA user_version")).toInt(), storeschema::kVersion);
        QVERIFY(isar->chatModels().put(chat(QStringLiteral("c"))));

        // Data survives closing and opening again; closing releases the lock.
        isar.reset();
        isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        QVERIFY(storeHasChat(*isar, QStringLiteral("c")));
    }

    void migratedStoreEqualsFreshOne()
    {
        // The previous schema version is the empty store (version 0).
        QTemporaryDir freshDir;
        auto fresh = Isar::open(freshDir.path());
        QVERIFY(fresh);
        {
            RawConnection previous(path(QStringLiteral("default.isar")));
            // Version 0 is also SQLite's default. Creating and dropping a table leaves a written
            // database file whose schema is empty, which must be filled in rather than refused.
            QVERIFY(previous.exec(QStringLiteral("PRAGMA user_version = 0")));
            QVERIFY(previous.exec(QStringLiteral("CREATE TABLE t (x)")));
            QVERIFY(previous.exec(QStringLiteral("DROP TABLE t")));
        }
        auto migrated = Isar::open(path());
        QVERIFY(migrated);
        QCOMPARE(storeschema::describe(migrated->connection()), storeschema::describe(fresh->connection()));
        // Guards the comparison above: two empty descriptions would also be equal.
        QVERIFY(storeschema::describe(fresh->connection()).contains(QStringLiteral("MessageModel_chatId_createdAt")));
    }

    // A store written before the search's type index: upgraded in place, its rows kept, its
    // schema then exactly a fresh one's.
    void storeOfTheFirstVersionIsUpgradedKeepingItsRows()
    {
        QTemporaryDir freshDir;
        auto fresh = Isar::open(freshDir.path());
        QVERIFY(fresh);
        {
            auto first = Isar::open(path());
            QVERIFY(first);
            QVERIFY(first->chatModels().put(chat(QStringLiteral("c"))));
        }
        {
            RawConnection previous(path(QStringLiteral("default.isar")));
            // Dropping the index and lowering the version belong together. With the version left
            // as it was, a missing index counts as damage, as in the "changed table" row of the
            // next test.
            QVERIFY(previous.exec(QStringLiteral("DROP INDEX \"MessageModel_type_createdAt\"")));
            QVERIFY(previous.exec(QStringLiteral("PRAGMA user_version = 1")));
        }
        auto upgraded = Isar::open(path());
        QVERIFY(upgraded);
        QCOMPARE(storeschema::describe(upgraded->connection()), storeschema::describe(fresh->connection()));
        QVERIFY(storeHasChat(*upgraded, QStringLiteral("c")));
    }

    void unusableFilesAreDeletedAndTheStoreStartsEmpty_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("garbage bytes") << QStringLiteral("garbage");
        QTest::newRow("newer schema version") << QStringLiteral("newer");
        QTest::newRow("foreign tables") << QStringLiteral("foreign");
        QTest::newRow("changed table") << QStringLiteral("changed");
    }
    void unusableFilesAreDeletedAndTheStoreStartsEmpty()
    {
        QFETCH(QString, damage);
        {
            // The block closes this store before its files are changed.
            auto isar = Isar::open(path());
            QVERIFY(isar);
            QVERIFY(isar->chatModels().put(chat(QStringLiteral("old"))));
        }
        const QString file = path(QStringLiteral("default.isar"));
        if (damage == QStringLiteral("garbage")) {
            // Leftover journal files go too, so the garbage is all there is to read.
            QFile::remove(file + QStringLiteral("-wal"));
            QFile::remove(file + QStringLiteral("-shm"));
            QVERIFY(writeFile(file, QByteArray(8192, '\x5a')));
        } else {
            RawConnection raw(file);
            if (damage == QStringLiteral("newer")) {
                QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 99")));
            } else if (damage == QStringLiteral("foreign")) {
                // Version 0 claims an empty store while the other tables are still there, so the
                // file can't be taken for a new one.
                QVERIFY(raw.exec(QStringLiteral("DROP TABLE ChatModel")));
                QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 0")));
            } else {
                // The version still matches here; only the comparison of the schema itself can
                // notice the missing index.
                QVERIFY(raw.exec(QStringLiteral("DROP INDEX ChatModel_isPinned")));
            }
        }
        // The plain open must refuse the file, which shows that the empty store below comes from
        // the recovery and not from a lenient open.
        QVERIFY(!Isar::open(path()));

        auto isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        QVERIFY(!storeHasChat(*isar, QStringLiteral("old")));
        QVERIFY(isar->chatModels().put(chat(QStringLiteral("new"))));
        QVERIFY(storeHasChat(*isar, QStringLiteral("new")));
    }

    void staleLockIsRemoved_data()
    {
        QTest::addColumn<QByteArray>("content");
        // QLockFile stores process id, application name and host name on separate lines. The id
        // lies just under the 32-bit limit of 2147483647, where no running process is expected,
        // and the host is this machine, so the id can be checked here.
        QTest::newRow("dead process") << (QByteArray("2147480000\nlanmere\n") + QSysInfo::machineHostName().toUtf8() + "\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a lock") << QByteArray("isar lock of an old build");
    }
    void staleLockIsRemoved()
    {
        QFETCH(QByteArray, content);
        {
            auto isar = Isar::open(path());
            QVERIFY(isar);
            QVERIFY(isar->chatModels().put(chat(QStringLiteral("kept"))));
        }
        QVERIFY(writeFile(path(QStringLiteral("default.isar.lock")), content));
        auto isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        // Only the lock was stale, so the data must survive; deleting everything would also open,
        // but lose this chat.
        QVERIFY(storeHasChat(*isar, QStringLiteral("kept")));
        // The lock is ours now: a second instance keeps out.
        QVERIFY(!openIsarWithRecovery(path()));
    }

    void lockOfARunningInstanceIsLeftAlone()
    {
        {
            auto isar = Isar::open(path());
            QVERIFY(isar);
            QVERIFY(isar->chatModels().put(chat(QStringLiteral("theirs"))));
        }
        // A lock held by the test itself plays the other instance; tryLock(0) doesn't wait.
        QLockFile running(path(QStringLiteral("default.isar.lock")));
        QVERIFY(running.tryLock(0));
        {
            // However long the other instance has been running.
            QFile lockFile(path(QStringLiteral("default.isar.lock")));
            QVERIFY(lockFile.open(QIODevice::ReadWrite));
            // A day is far beyond QLockFile's default stale time of 30 seconds, so age alone must
            // not make the lock count as abandoned.
            QVERIFY(lockFile.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
        }

        QVERIFY(!openIsarWithRecovery(path()));
        QVERIFY(!finished(openLocalStore(IsarService::instance(), path())));
        QVERIFY(!IsarService::instance().hasIsar());
        // Neither the lock nor the other instance's data was deleted.
        QVERIFY(QFile::exists(path(QStringLiteral("default.isar.lock"))));
        // Unlocking removes the lock file, so the check for its existence has to come before this.
        running.unlock();
        auto isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        QVERIFY(storeHasChat(*isar, QStringLiteral("theirs")));
    }

    void secondInstanceRunsWithoutAStore()
    {
        auto first = openIsarWithRecovery(path());
        QVERIFY(first);
        QVERIFY(first->chatModels().put(chat(QStringLiteral("mine"))));
        // A held lock must end the attempt without recovery, since deleting files here would
        // destroy the first instance's data.
        QVERIFY(!openIsarWithRecovery(path()));
        QVERIFY(storeHasChat(*first, QStringLiteral("mine")));
    }

    void slowOpeningTimesOutAndStartsEmpty()
    {
        const QString file = path(QStringLiteral("default.isar"));
        RawConnection blocker(file);
        QVERIFY(blocker.exec(QStringLiteral("CREATE TABLE t (x)")));
        // The table is committed first, then the exclusive transaction stays open to the end of
        // the test, so other connections to this file find it locked.
        QVERIFY(blocker.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(blocker.exec(QStringLiteral("INSERT INTO t VALUES (1)")));

        QString error;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!Isar::open(path(), 300ms, &error));
        QCOMPARE(error, QStringLiteral("Isar open timed out after 300ms"));
        // The lower bound leaves 10 ms for timer rounding and proves the open really waited; the
        // upper one is generous for slow machines.
        QVERIFY(timer.elapsed() >= 290);
        QVERIFY(timer.elapsed() < 5000);

        timer.restart();
        // The blocker still holds its lock on the old file, so this can succeed only with a new
        // one, after a first attempt that times out.
        auto isar = openIsarWithRecovery(path(), 300ms);
        QVERIFY(isar);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(isar->chatModels().where().findAll().isEmpty());
        QVERIFY(isar->chatModels().put(chat(QStringLiteral("new"))));
        QVERIFY(storeHasChat(*isar, QStringLiteral("new")));
    }

    void bothAttemptsFailingLeavesNoStore()
    {
        // A folder where the data file should be can be neither opened nor deleted.
        QVERIFY(QDir(path()).mkpath(QStringLiteral("default.isar/inside")));
        QVERIFY(!finished(openLocalStore(IsarService::instance(), path())));
        IsarService &service = IsarService::instance();
        QVERIFY(!service.hasIsar());
        QVERIFY(!service.tryIsar());
        try {
            service.isar();
            QFAIL("isar() without a store must fail");
        } catch (const IsarNotInitialisedError &error) {
            // what() returns raw bytes, decoded as UTF-8 so the Chinese text compares correctly.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Isar 尚未初始化。请先确认 IsarService.instance.setIsar() 已在 main() 中被调用。"));
        }
        // The lock is not kept by a process without a store.
        QLockFile probe(path(QStringLiteral("default.isar.lock")));
        QVERIFY(probe.tryLock(0));
    }

    void serviceKeepsTheFirstStore()
    {
        IsarService &service = IsarService::instance();
        QVERIFY(finished(openLocalStore(service, path())));
        Isar *first = service.tryIsar();
        QVERIFY(first);
        QCOMPARE(&service.isar(), first);
        QTemporaryDir other;
        // The other folder has its own lock, so this store opens normally and the refusal comes
        // from the service already having one. A null store is refused as well, and the first
        // pointer stays the same.
        QVERIFY(!service.setIsar(Isar::open(other.path())));
        QCOMPARE(service.tryIsar(), first);
        QVERIFY(!service.setIsar(nullptr));
    }

    void storeOpenedOnTheWorkerServesThisThread()
    {
        // Qt SQL warns of a connection used off its driver's thread, and of objects moved or
        // made across threads.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("thread"), QRegularExpression::CaseInsensitiveOption));
        IsarService &service = IsarService::instance();
        QVERIFY(finished(openLocalStore(service, path())));
        Isar &isar = service.isar();
        const QSqlDatabase db = isar.connection().database();
        // The store was opened on the worker, so its driver must have been moved to this thread
        // before it is used here.
        QCOMPARE(db.driver()->thread(), QThread::currentThread());
        // Qt SQL gives the connection by name only to its driver's thread.
        QVERIFY(QSqlDatabase::database(db.connectionName(), false).isValid());
        QVERIFY(isar.writeTxn([&] { isar.chatModels().put(chat(QStringLiteral("handed over"))); }));
        QVERIFY(storeHasChat(isar, QStringLiteral("handed over")));

        // A second instance opening the same folder gets no store.
        StoreOpenWorker second(path());
        // The worker starts on construction. wait() runs this thread's event loop until the end is
        // signalled, and only then is the result taken.
        QSignalSpy secondEnded(&second, &StoreOpenWorker::finished);
        QVERIFY(secondEnded.wait());
        QVERIFY(!second.takeIsar());
        QVERIFY(storeHasChat(isar, QStringLiteral("handed over")));
    }

    void workerDestroyedMidOpeningClosesTheStore()
    {
        // As when the process quits before the worker ends: destroying it waits for the worker,
        // and the store it opened closes and lets go of the lock.
        {
            StoreOpenWorker worker(path());
        }
        QLockFile probe(path(QStringLiteral("default.isar.lock")));
        QVERIFY(probe.tryLock(0));
        // The probe must let go first, or the open below would take it for a running instance.
        probe.unlock();
        auto isar = openIsarWithRecovery(path());
        QVERIFY(isar);
        QVERIFY(isar->chatModels().put(chat(QStringLiteral("after"))));
    }

    void missingFolderIsCreated()
    {
        // Two folder levels are missing, so creating just the last one would not be enough.
        const QString nested = path(QStringLiteral("Documents/deeper"));
        auto isar = openIsarWithRecovery(nested);
        QVERIFY(isar);
        QVERIFY(QFile::exists(nested + QStringLiteral("/default.isar")));
    }

private:
    // Without a name this gives the folder, as the open functions expect; with one, a file inside
    // it.
    QString path(const QString &name = {}) const { return name.isEmpty() ? m_dir->path() : m_dir->filePath(name); }
    // Replaced for each test; destroying it deletes the folder and what is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(StoreOpeningTest)
#include "tst_store_opening.moc"
