/*
 * Runs reads through a temporary store's StoreReader and checks what they see, that they cannot
 * write, and when their results are withheld. A read takes a cancellation token, a function that
 * gets a StoreConnection on another thread, a receiver object and a callback. Callbacks arrive
 * through this thread's event loop, so the tests either spin it with qWaitFor or call
 * waitForReads() and then processEvents(). Semaphores fix the moment at which a cancel or a close
 * meets a read.
 */
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

#include "core/services/storage/isar.h"
#include "core/services/storage/models/message_collection.h"
#include "core/services/storage/store_connection.h"
#include "core/services/storage/store_reader.h"
#include "core/services/storage/store_test_support.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

MessageModel message(const QString &id, const QString &content)
{
    MessageModel model;
    model.id = id;
    model.chatId = heapText("c1");
    model.content = content;
    model.createdAt = Timestamp::fromMsSinceEpoch(1000);
    return model;
}

// A statement that never ends by itself.
const QString kEndless = QStringLiteral(
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n");

// Carries out of the read both the rows found and the thread the function ran on, so the test can
// compare threads afterwards.
struct Found
{
    QThread *thread = nullptr;
    QStringList ids;
};

} // namespace

class TestStoreReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsOffThisThreadWhatWasCommitted();
    void neverWrites();
    void aCanceledReadNeitherRunsNorLands();
    void aReadCanceledWhileRunningStops();
    void noResultForAReceiverGone();
    void closingTheStoreStopsARunningRead();
};

void TestStoreReader::readsOffThisThreadWhatWasCommitted()
{
    TempStore store;
    QVERIFY(store.isar->messageModels().put(message("m1", heapText("Hello"))));
    StoreReader &reader = store.isar->reader();
    // The search text is "hello" while the rows hold "Hello" and "HELLO again", so the match has
    // to ignore case. The lambda captures nothing, so both reads can share it.
    const auto search = [](StoreConnection *connection) {
        Found found{QThread::currentThread(), {}};
        for (const MessageModel &row : MessageCollection(connection).filter().contentContains(heapText("hello")).findAll())
            found.ids.append(row.id);
        return found;
    };
    QObject receiver;
    std::optional<Found> first;
    reader.read(std::make_shared<ReadCancellation>(), search, &receiver, [&](Found found) { first = found; });
    QVERIFY(QTest::qWaitFor([&] { return first.has_value(); }, 10000));
    QVERIFY(first->thread != QThread::currentThread());
    QCOMPARE(first->ids, QStringList{"m1"});

    // A later write is seen by the next read; reads land in the order asked.
    QVERIFY(store.isar->messageModels().put(message("m2", heapText("HELLO again"))));
    QStringList order;
    std::optional<Found> second;
    reader.read(std::make_shared<ReadCancellation>(), search, &receiver, [&](Found found) {
        order.append("second");
        second = found;
    });
    // This read does almost no work, so it would land first if reads could overtake each other.
    reader.read(
        std::make_shared<ReadCancellation>(), [](StoreConnection *) { return 0; }, &receiver,
        [&](int) { order.append("third"); });
    QVERIFY(QTest::qWaitFor([&] { return order.size() == 2; }, 10000));
    QCOMPARE(order, (QStringList{"second", "third"}));
    QCOMPARE(second->thread, first->thread);
    // The query asks for no order, so the ids are sorted before comparing.
    second->ids.sort();
    QCOMPARE(second->ids, (QStringList{"m1", "m2"}));
}

void TestStoreReader::neverWrites()
{
    TempStore store;
    QObject receiver;
    std::optional<bool> wrote;
    store.isar->reader().read(
        std::make_shared<ReadCancellation>(),
        [](StoreConnection *connection) {
            // execute() reports failure by returning false, and the test judges by that value
            // alone without counting rows.
            return connection->execute(QStringLiteral("DELETE FROM \"MessageModel\""));
        },
        &receiver, [&](bool ok) { wrote = ok; });
    QVERIFY(QTest::qWaitFor([&] { return wrote.has_value(); }, 10000));
    QVERIFY(!*wrote);
}

void TestStoreReader::aCanceledReadNeitherRunsNorLands()
{
    TempStore store;
    StoreReader &reader = store.isar->reader();
    QObject receiver;
    QSemaphore release;
    // Holds the reader on the semaphore, so the read queued behind it cannot start before it is
    // cancelled.
    reader.read(
        std::make_shared<ReadCancellation>(),
        [&release](StoreConnection *) {
            release.acquire();
            return 0;
        },
        &receiver, [](int) {});
    // Atomic because the reading thread writes it, while landed is touched on this thread alone.
    std::atomic<bool> ran = false;
    bool landed = false;
    const auto cancellation = std::make_shared<ReadCancellation>();
    reader.read(
        cancellation,
        [&ran](StoreConnection *) {
            ran = true;
            return 0;
        },
        &receiver, [&](int) { landed = true; });
    // The cancel has to come before the release, or the second read could run first.
    cancellation->cancel();
    release.release();
    reader.waitForReads();
    // Delivers anything already posted, so a callback that wrongly got through would show in
    // landed.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    QVERIFY(!landed);
}

void TestStoreReader::aReadCanceledWhileRunningStops()
{
    TempStore store;
    QObject receiver;
    QSemaphore started;
    std::atomic<bool> stopped = false;
    bool landed = false;
    const auto cancellation = std::make_shared<ReadCancellation>();
    store.isar->reader().read(
        cancellation,
        [&](StoreConnection *connection) {
            // Released just before the statement, so the cancel may come shortly before or during
            // it. Either way execute() has to return false.
            started.release();
            stopped = !connection->execute(kEndless);
            return 0;
        },
        &receiver, [&](int) { landed = true; });
    started.acquire();
    cancellation->cancel();
    // Returns only if the cancel really ended the endless statement.
    store.isar->reader().waitForReads();
    QCoreApplication::processEvents();
    QVERIFY(stopped);
    QVERIFY(!landed);
}

void TestStoreReader::noResultForAReceiverGone()
{
    TempStore store;
    auto receiver = std::make_unique<QObject>();
    bool landed = false;
    store.isar->reader().read(
        std::make_shared<ReadCancellation>(), [](StoreConnection *) { return 1; }, receiver.get(),
        [&](int) { landed = true; });
    store.isar->reader().waitForReads(); // its result is on its way
    // The read has finished but no events have run since, so the receiver goes while the result is
    // still undelivered.
    receiver.reset();
    QCoreApplication::processEvents();
    QVERIFY(!landed);
}

void TestStoreReader::closingTheStoreStopsARunningRead()
{
    TempStore store;
    QObject receiver;
    QSemaphore started;
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    bool landed = false;
    store.isar->reader().read(
        std::make_shared<ReadCancellation>(),
        [&started, stopped](StoreConnection *connection) {
            started.release();
            *stopped = !connection->execute(kEndless);
            return 0;
        },
        &receiver, [&](int) { landed = true; });
    started.acquire();
    // Takes the reader away with the store, so there is no waitForReads() here. The flag is
    // checked straight after, so reset() must itself wait for the read to end.
    store.isar.reset();
    QCoreApplication::processEvents();
    QVERIFY(*stopped);
    QVERIFY(!landed);
}

QTEST_GUILESS_MAIN(TestStoreReader)
#include "tst_store_reader.moc"
