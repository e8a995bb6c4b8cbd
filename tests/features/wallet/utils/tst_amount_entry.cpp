/*
 * Runs an amount entry through sequences of key presses and cuts texts down to a number of visible
 * characters. Each `_data` slot fills a table, and Qt Test calls the slot of the same base name
 * once per row. Both tests compare plain strings, so no window is needed.
 */
#include <QtTest>

#include "features/wallet/utils/amount_entry.h"
#include "features/wallet/utils/grapheme_limit.h"

using namespace lanmere;

class TestAmountEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysBuildTheEntry_data();
    void keysBuildTheEntry();
    void textsKeepWhatIsSeen_data();
    void textsKeepWhatIsSeen();
};

void TestAmountEntry::keysBuildTheEntry_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("entry");

    const QStringList nine{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    QTest::newRow("eight whole digits, the ninth ignored") << nine << "12345678";
    // The ninth digit is dropped, yet the point is still taken after eight digits; two nines fill
    // the decimals and the third is ignored.
    QTest::newRow("a point and two decimals after eight digits") << nine + QStringList{".", "9", "9", "9"}
                                                                 << "12345678.99";
    QTest::newRow("point on empty") << QStringList{"."} << "0.";
    QTest::newRow("a second point") << QStringList{"1", ".", "2", "."} << "1.2";
    QTest::newRow("a third decimal") << QStringList{"1", ".", "2", "3", "4"} << "1.23";
    QTest::newRow("delete on empty") << QStringList{"delete", "delete"} << "";
    // The entry goes "1", "1.", "1", "12": once the point is gone, digits count as whole ones
    // again.
    QTest::newRow("delete the point, then more whole digits") << QStringList{"1", ".", "delete", "2"} << "12";
    QTest::newRow("leading zeros stay") << QStringList{"0", "5"} << "05";
    QTest::newRow("unknown keys") << QStringList{"a", "", "12", "-"} << "";
}

void TestAmountEntry::keysBuildTheEntry()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, entry);
    QString typed;
    // The text so far is the only state carried between presses, so an ignored key has to hand it
    // back unchanged.
    for (const QString &key : keys)
        typed = amount_entry::applyKey(typed, key);
    QCOMPARE(typed, entry);
}

void TestAmountEntry::textsKeepWhatIsSeen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("kept");

    // Three emoji held together by zero-width joiners: eight UTF-16 units but one grapheme, so a
    // limit of 2 keeps sixteen units.
    const QString family = QStringLiteral("👨‍👩‍👧");
    QTest::newRow("short") << "恭喜" << 20 << "恭喜";
    QTest::newRow("cut") << "abcdef" << 3 << "abc";
    QTest::newRow("emoji count once") << family.repeated(3) << 2 << family.repeated(2);
    QTest::newRow("accents stay with their letter") << "e\u0301e\u0301e\u0301" << 2 << "e\u0301e\u0301";
    QTest::newRow("exactly full") << "12345" << 5 << "12345";
    QTest::newRow("empty") << "" << 5 << "";
}

void TestAmountEntry::textsKeepWhatIsSeen()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, kept);
    QCOMPARE(keepGraphemes(text, max), kept);
}

QTEST_GUILESS_MAIN(TestAmountEntry)
#include "tst_amount_entry.moc"
