/*
 * Checks how WalletStatusCache divides red packet and transfer states between memory and a
 * preferences store, and how SqlitePreferences behaves underneath it. Each cache works on a store
 * it only points to, so the tests build the store first and let it outlive the cache. The plain
 * getters answer from memory, while the Async getters can also reach the stored text. Restarts are
 * imitated by closing one store and opening another on the same path.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/sqlite_preferences.h"
#include "features/wallet/services/wallet_status_cache.h"
#include "support/in_memory_preferences.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Id and status are the only inputs, so tests can change a packet's state while keeping its key.
// The amount is 1000 hundredths, that is 10.00.
RedPacketInfo packet(const QString &id, RedPacketStatus status)
{
    RedPacketInfo info;
    info.id = id;
    info.senderName = QStringLiteral("老王");
    info.totalAmount = Money::fromHundredths(1000);
    info.totalCount = 5;
    info.remainingCount = 2;
    info.status = status;
    return info;
}

TransferInfo transfer(const QString &id, TransferStatus status)
{
    TransferInfo info;
    info.id = id;
    info.amount = Money::fromHundredths(8880);
    info.status = status;
    return info;
}

} // namespace

// QtTest runs the private slots as tests and pairs a slot with its rows by name:
// unreadableEntriesAreNoEntry_data fills the table for unreadableEntriesAreNoEntry. Renaming one
// without the other would break the pair.
class TestWalletStatusCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void survivesARestartThroughItsStore();
    void unreadableEntriesAreNoEntry_data();
    void unreadableEntriesAreNoEntry();
    void writesOnlyChangedTexts();
    void clearForgetsEverything();
    void storeKeepsTypedValuesAcrossReopening();
    void storeThatCannotOpenFailsItsWrites();
};

void TestWalletStatusCache::survivesARestartThroughItsStore()
{
    // Declared before the stores, so the folder is removed only after they have been destroyed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("status.sqlite"));
    {
        // The inner block ends the first life of the cache: cache and store are both destroyed
        // before the same path is opened again.
        SqlitePreferences store(path);
        WalletStatusCache cache(&store);
        cache.cacheRedPacket(packet(QStringLiteral("rp-1"), RedPacketStatus::Finished));
        cache.cacheTransfer(transfer(QStringLiteral("tf-1"), TransferStatus::Accepted));
        QVERIFY(cache.getCachedRedPacket(QStringLiteral("rp-1"))->status == RedPacketStatus::Finished);
        // A red packet's id finds no transfer, so the two kinds do not share entries even under
        // equal ids.
        QVERIFY(!cache.getCachedTransfer(QStringLiteral("rp-1")));
        // The descriptor's JSON text under the id's key.
        QVERIFY(store.getString(QStringLiteral("rp_status_rp-1"))->startsWith(QStringLiteral(R"({"id":"rp-1",)")));
        QVERIFY(store.contains(QStringLiteral("tf_status_tf-1")));
    }
    SqlitePreferences store(path);
    WalletStatusCache cache(&store);
    // Memory starts empty; the stored copy fills it.
    QVERIFY(!cache.getCachedRedPacket(QStringLiteral("rp-1")));
    const std::optional<RedPacketInfo> stored = finished(cache.getCachedRedPacketAsync(QStringLiteral("rp-1")));
    QVERIFY(stored);
    QCOMPARE(stored->senderName, QStringLiteral("老王"));
    QVERIFY(stored->status == RedPacketStatus::Finished);
    QCOMPARE(stored->remainingCount, 2);
    // The asynchronous read left its result in memory: the same call found nothing before it.
    QVERIFY(cache.getCachedRedPacket(QStringLiteral("rp-1")));
    QVERIFY(finished(cache.getCachedTransferAsync(QStringLiteral("tf-1")))->status == TransferStatus::Accepted);
    // An id that was never cached gives an empty result.
    QVERIFY(!finished(cache.getCachedTransferAsync(QStringLiteral("tf-2"))));
}

void TestWalletStatusCache::unreadableEntriesAreNoEntry_data()
{
    QTest::addColumn<QString>("text");
    // The rows range from text that is not JSON to valid JSON of the wrong shape.
    QTest::newRow("cut off") << "{";
    QTest::newRow("an array") << "[]";
    // Valid JSON with a known status, refused because the id is a number and not text.
    QTest::newRow("a number id") << R"({"id":5,"status":"finished"})";
    QTest::newRow("empty") << "";
    QTest::newRow("text") << "finished";
}

void TestWalletStatusCache::unreadableEntriesAreNoEntry()
{
    QFETCH(QString, text);
    InMemoryPreferences store;
    // The same text goes under both key prefixes, so one row covers both kinds.
    store.setString(QStringLiteral("rp_status_x"), text);
    store.setString(QStringLiteral("tf_status_x"), text);
    WalletStatusCache cache(&store);
    QVERIFY(!finished(cache.getCachedRedPacketAsync(QStringLiteral("x"))));
    QVERIFY(!finished(cache.getCachedTransferAsync(QStringLiteral("x"))));
    // Nothing unreadable is taken into memory either.
    QVERIFY(!cache.getCachedRedPacket(QStringLiteral("x")));
}

void TestWalletStatusCache::writesOnlyChangedTexts()
{
    InMemoryPreferences store;
    WalletStatusCache cache(&store);
    const RedPacketInfo open = packet(QStringLiteral("a"), RedPacketStatus::Active);
    cache.cacheRedPacket(open);
    // The text is the same as the stored one, so no second write happens: writtenKeys still holds
    // a single entry after two calls.
    cache.cacheRedPacket(open);
    QCOMPARE(store.writtenKeys, QStringList{QStringLiteral("rp_status_a")});
    cache.cacheRedPacket(packet(QStringLiteral("a"), RedPacketStatus::Finished));
    // The new status changes the text under the same key, which makes the second write. The list
    // counts writes, not distinct keys.
    QCOMPARE(store.writtenKeys.size(), 2);
    QVERIFY(cache.getCachedRedPacket(QStringLiteral("a"))->status == RedPacketStatus::Finished);
    // A store that refuses the write keeps the memory entry.
    store.failWrites = true;
    cache.cacheTransfer(transfer(QStringLiteral("b"), TransferStatus::Rejected));
    QVERIFY(cache.getCachedTransfer(QStringLiteral("b"))->status == TransferStatus::Rejected);
    QVERIFY(!store.contains(QStringLiteral("tf_status_b")));
}

void TestWalletStatusCache::clearForgetsEverything()
{
    QTemporaryDir folder;
    SqlitePreferences store(folder.filePath(QStringLiteral("s.sqlite")));
    WalletStatusCache cache(&store);
    cache.cacheRedPacket(packet(QStringLiteral("a"), RedPacketStatus::Finished));
    cache.cacheTransfer(transfer(QStringLiteral("b"), TransferStatus::Expired));
    QVERIFY(cache.clear());
    QVERIFY(!cache.getCachedRedPacket(QStringLiteral("a")));
    // Asked through the asynchronous getter, because a copy left in the store would still turn up
    // there after memory was emptied.
    QVERIFY(!finished(cache.getCachedTransferAsync(QStringLiteral("b"))));
    QVERIFY(store.keys().isEmpty());
}

void TestWalletStatusCache::storeKeepsTypedValuesAcrossReopening()
{
    QTemporaryDir folder;
    // The nested folder does not exist yet, so opening the store has to create it.
    const QString path = folder.filePath(QStringLiteral("nested/p.sqlite"));
    {
        SqlitePreferences store(path);
        QVERIFY(store.isOpen());
        // Quotes and SQL words must be kept as plain data; the same text is expected back after
        // reopening.
        QVERIFY(store.setString(QStringLiteral("s"), QStringLiteral("值 'quoted'; DROP TABLE entries")));
        QVERIFY(store.setInt(QStringLiteral("i"), 42));
        QVERIFY(store.setBool(QStringLiteral("b"), true));
        QVERIFY(store.setStringList(QStringLiteral("l"), {QStringLiteral("x"), QStringLiteral("y")}));
        QVERIFY(store.setString(QStringLiteral("gone"), QStringLiteral("1")));
        QVERIFY(store.remove(QStringLiteral("gone")));
        // Removing a key that is not there counts as success, while writing without a key is
        // refused.
        QVERIFY(store.remove(QStringLiteral("never there")));
        QVERIFY(!store.setString(QString(), QStringLiteral("no key")));
    }
    SqlitePreferences store(path);
    QCOMPARE(*store.getString(QStringLiteral("s")), QStringLiteral("值 'quoted'; DROP TABLE entries"));
    QCOMPARE(*store.getInt(QStringLiteral("i")), 42);
    QVERIFY(*store.getBool(QStringLiteral("b")));
    // The extra parentheses keep the commas of the list from being taken as separate macro
    // arguments.
    QCOMPARE(*store.getStringList(QStringLiteral("l")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // Read with another type: nothing, like an absent key.
    QVERIFY(!store.getInt(QStringLiteral("s")));
    // The keys come back sorted, not in the order they were written, which was s, i, b, l.
    QCOMPARE(store.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("l"), QStringLiteral("s")}));
    QVERIFY(!store.contains(QStringLiteral("gone")));
}

void TestWalletStatusCache::storeThatCannotOpenFailsItsWrites()
{
    QTemporaryDir folder;
    // A folder where the file should be.
    SqlitePreferences store(folder.path());
    QVERIFY(!store.isOpen());
    QVERIFY(!store.setString(QStringLiteral("k"), QStringLiteral("v")));
    // Without an open file, reads give nothing and writes and clear() report false.
    QVERIFY(!store.getString(QStringLiteral("k")));
    QVERIFY(store.keys().isEmpty());
    QVERIFY(!store.clear());
    WalletStatusCache cache(&store);
    cache.cacheRedPacket(packet(QStringLiteral("a"), RedPacketStatus::Finished));
    // The cache still serves the entry from memory although its store could not take it.
    QVERIFY(cache.getCachedRedPacket(QStringLiteral("a")));
}

// Runs on QCoreApplication, so no display is needed. The moc include must follow because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWalletStatusCache)
#include "tst_wallet_status_cache.moc"
