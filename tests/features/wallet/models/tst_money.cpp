/*
 * Fixes how an amount held in hundredths is read from JSON and from typed text, written back to
 * JSON and shown on a page. Both readers give an optional, which hundredthsOr flattens to one
 * number, so accepted and refused inputs share a table column. The two differ in strictness: JSON
 * numbers are rounded to the hundredth, half away from zero, while typed text with a third decimal
 * is refused. Both accept 10^13 points and refuse a hundredth more.
 */
#include <QtTest>

#include <limits>

#include <boost/json/value.hpp>

#include "core/services/api/record_test_support.h"
#include "features/wallet/models/money.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Lies far outside the accepted range of 10^15 hundredths either way, so it cannot be mistaken for
// an amount that was read.
constexpr qint64 kUnreadable = std::numeric_limits<qint64>::min();

// Gives a failed read a number of its own, so a failing QCOMPARE prints two plain numbers and an
// empty optional is not dereferenced.
qint64 hundredthsOr(const std::optional<Money> &money)
{
    return money ? money->hundredths() : kUnreadable;
}

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsJsonNumbersExactly_data();
    void readsJsonNumbersExactly();
    void writesTheDecimalAsAJsonReal_data();
    void writesTheDecimalAsAJsonReal();
    void readsTypedText_data();
    void readsTypedText();
    void pageTexts_data();
    void pageTexts();
};

void TestMoney::readsJsonNumbersExactly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("hundredths");

    QTest::newRow("integer") << QByteArray("10") << qint64(1000);
    QTest::newRow("real") << QByteArray("12.34") << qint64(1234);
    QTest::newRow("negative integer") << QByteArray("-50") << qint64(-5000);
    // Reals whose binary value lies just below the decimal: times 100 in floating point they
    // would lose a hundredth.
    QTest::newRow("2.675") << QByteArray("2.675") << qint64(268);
    // In doubles 1.005 times 100 is 100.49999999999999, which rounds to 100. The row demands 101,
    // so rounding has to follow the written decimal and not the binary product.
    QTest::newRow("1.005") << QByteArray("1.005") << qint64(101);
    QTest::newRow("0.29") << QByteArray("0.29") << qint64(29);
    // A third decimal and beyond: half away from zero.
    QTest::newRow("half a hundredth") << QByteArray("0.005") << qint64(1);
    QTest::newRow("just below half") << QByteArray("0.0049") << qint64(0);
    // Mirrors the positive half: -0.5 hundredths becomes -1, not 0.
    QTest::newRow("negative half") << QByteArray("-0.005") << qint64(-1);
    // One eighth is exact in binary, so this is a true tie: 12.5 hundredths gives 13, where
    // rounding half to even would give 12.
    QTest::newRow("0.125") << QByteArray("0.125") << qint64(13);
    QTest::newRow("-0.125") << QByteArray("-0.125") << qint64(-13);
    QTest::newRow("12.345") << QByteArray("12.345") << qint64(1235);
    QTest::newRow("negative zero") << QByteArray("-0.0") << qint64(0);
    // Minus a tenth of a hundredth rounds to plain 0; whole hundredths have no negative zero to
    // carry the sign.
    QTest::newRow("tiny negative") << QByteArray("-0.001") << qint64(0);
    // Exponents, as the writer gives them for small and large reals.
    QTest::newRow("exponent up") << QByteArray("1e2") << qint64(10000);
    QTest::newRow("small exponent") << QByteArray("1.5e-7") << qint64(0);
    QTest::newRow("exponent with fraction") << QByteArray("1.2345e3") << qint64(123450);
    // The range: 10^13 points either way.
    QTest::newRow("largest integer") << QByteArray("10000000000000") << qint64(1'000'000'000'000'000);
    QTest::newRow("largest real") << QByteArray("1e13") << qint64(1'000'000'000'000'000);
    QTest::newRow("smallest real") << QByteArray("-1e13") << qint64(-1'000'000'000'000'000);
    // Near 10^13 neighbouring doubles are about 0.002 apart, so the hundredth just below the limit
    // and the one just above are still distinct values.
    QTest::newRow("real below the limit") << QByteArray("9999999999999.99") << qint64(999'999'999'999'999);
    // This is 10^15 + 1 hundredths: an amount past the limit is refused, not clamped to it.
    QTest::newRow("a hundredth beyond") << QByteArray("10000000000000.01") << kUnreadable;
    QTest::newRow("1e14") << QByteArray("1e14") << kUnreadable;
    QTest::newRow("integer 10^14") << QByteArray("100000000000000") << kUnreadable;
    QTest::newRow("negative integer 10^14") << QByteArray("-100000000000000") << kUnreadable;
    // The value is 2^64 - 1, which fits an unsigned 64-bit number but not a signed one, so the
    // parser's unsigned kind is covered too.
    QTest::newRow("unsigned") << QByteArray("18446744073709551615") << kUnreadable;
    QTest::newRow("huge real") << QByteArray("1.5e300") << kUnreadable;
    // Not numbers.
    QTest::newRow("text") << QByteArray(R"("12")") << kUnreadable;
    // Other kinds are refused, not converted: true does not count as 1, nor does null below count
    // as 0.
    QTest::newRow("boolean") << QByteArray("true") << kUnreadable;
    QTest::newRow("null") << QByteArray("null") << kUnreadable;
    QTest::newRow("list") << QByteArray("[1]") << kUnreadable;
}

void TestMoney::readsJsonNumbersExactly()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, hundredths);
    QCOMPARE(hundredthsOr(Money::fromJson(parsedJson(json))), hundredths);
}

void TestMoney::writesTheDecimalAsAJsonReal_data()
{
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("written");

    // A whole amount keeps its ".0", so the text stays a real and not an integer.
    QTest::newRow("whole") << qint64(1000) << "10.0";
    QTest::newRow("decimals") << qint64(1234) << "12.34";
    QTest::newRow("a hundredth") << qint64(1) << "0.01";
    QTest::newRow("negative") << qint64(-5000) << "-50.0";
    QTest::newRow("zero") << qint64(0) << "0.0";
    QTest::newRow("largest") << qint64(999'999'999'999'999) << "9999999999999.99";
}

void TestMoney::writesTheDecimalAsAJsonReal()
{
    QFETCH(qint64, hundredths);
    QFETCH(QString, written);
    const boost::json::value json = Money::fromHundredths(hundredths).toJson();
    // The kind is checked apart from the text, because an integer in the JSON would be a different
    // kind even for the same amount.
    QVERIFY(json.is_double());
    QCOMPARE(jsonText(json), written);
    // Reads back what was written, so writing and reading have to agree to the hundredth.
    QCOMPARE(hundredthsOr(Money::fromJson(json)), hundredths);
}

void TestMoney::readsTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("hundredths");

    QTest::newRow("leading zero") << "05" << qint64(500);
    // A point needs no digit after it when one stands before it; the point alone, further down, is
    // refused.
    QTest::newRow("point at the end") << "0." << qint64(0);
    QTest::newRow("one decimal") << "12.3" << qint64(1230);
    QTest::newRow("two decimals") << "12.34" << qint64(1234);
    // Leading zeros add length but no value, so a limit on the number of characters would wrongly
    // refuse this.
    QTest::newRow("many leading zeros") << "00000000000000000001" << qint64(100);
    QTest::newRow("the limit") << "10000000000000" << qint64(1'000'000'000'000'000);
    QTest::newRow("beyond the limit") << "10000000000000.01" << kUnreadable;
    // Too large for a qint64 even before it is scaled to hundredths, so the range has to be
    // checked without letting the number overflow.
    QTest::newRow("far beyond") << "99999999999999999999999" << kUnreadable;
    QTest::newRow("three decimals") << "12.345" << kUnreadable;
    QTest::newRow("two points") << "1.2.3" << kUnreadable;
    QTest::newRow("empty") << "" << kUnreadable;
    QTest::newRow("point alone") << "." << kUnreadable;
    QTest::newRow("sign") << "-1" << kUnreadable;
    QTest::newRow("plus") << "+1" << kUnreadable;
    QTest::newRow("exponent") << "1e3" << kUnreadable;
    QTest::newRow("space") << " 1" << kUnreadable;
    // QChar::isDigit accepts this digit and the next row's, so the reader has to test for 0 to 9
    // itself.
    QTest::newRow("full-width digit") << QStringLiteral("１") << kUnreadable;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0661") << kUnreadable;
}

void TestMoney::readsTypedText()
{
    QFETCH(QString, typed);
    QFETCH(qint64, hundredths);
    QCOMPARE(hundredthsOr(Money::fromTyped(typed)), hundredths);
}

// Each amount has two texts: one with two decimals, and one rounded to whole points, half away
// from zero.
void TestMoney::pageTexts_data()
{
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");

    QTest::newRow("zero") << qint64(0) << "0.00" << "0";
    QTest::newRow("half") << qint64(50) << "0.50" << "1";
    QTest::newRow("negative half") << qint64(-50) << "-0.50" << "-1";
    QTest::newRow("below half") << qint64(49) << "0.49" << "0";
    // The two-decimal text needs its minus although -49 / 100 is 0 in integer division, so the
    // sign cannot come from the quotient. The rounded text is "0" without a sign.
    QTest::newRow("negative below half") << qint64(-49) << "-0.49" << "0";
    // Two and a half gives 3; rounding half to even would give 2.
    QTest::newRow("two and a half") << qint64(250) << "2.50" << "3";
    QTest::newRow("minus two and a half") << qint64(-250) << "-2.50" << "-3";
    QTest::newRow("decimals") << qint64(1234) << "12.34" << "12";
    QTest::newRow("a hundredth") << qint64(1) << "0.01" << "0";
    QTest::newRow("negative whole") << qint64(-5000) << "-50.00" << "-50";
    // The limit itself is shown in full, with no exponent and no grouping of digits.
    QTest::newRow("largest") << qint64(1'000'000'000'000'000) << "10000000000000.00" << "10000000000000";
}

void TestMoney::pageTexts()
{
    QFETCH(qint64, hundredths);
    QFETCH(QString, text);
    QFETCH(QString, whole);
    const Money money = Money::fromHundredths(hundredths);
    QCOMPARE(money.toText(), text);
    QCOMPARE(money.toWholeText(), whole);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
