/*
 * Pins fastHash to exact 64-bit results, one row per text, so a change in the algorithm shows up
 * as a mismatch.
 */
#include <QTest>

#include "core/utils/isar_utils.h"

using namespace lanmere;

class StoreFastHashTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty is the 32-bit basis") << QString() << qint64(2166136261LL);
        QTest::newRow("abc") << QStringLiteral("abc") << qint64(5913157701900677725LL);
        // This character is U+4E2D, a single UTF-16 unit with unequal bytes, so mixing 2D before
        // 4E would give another result.
        QTest::newRow("high byte before low byte") << QStringLiteral("中") << qint64(4568833421532289172LL);
        QTest::newRow("case matters") << QStringLiteral("A") << qint64(4624407137257610906LL);
        QTest::newRow("surrogate pair, negative") << QStringLiteral("😀") << qint64(-7357500016852888048LL);
        QTest::newRow("message id") << QStringLiteral("msg-0001") << qint64(-5654077500876195546LL);
    }
    void knownValues()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // The cast matches the signed column, where a hash with its top bit set reads as negative.
        QCOMPARE(qint64(fastHash(text)), expected);
    }
};

QTEST_GUILESS_MAIN(StoreFastHashTest)
#include "tst_store_fast_hash.moc"
