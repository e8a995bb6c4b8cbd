/*
 * Checks that the JSON writer and parser agree with each other, mostly by writing a value,
 * comparing the text, then parsing it back. Table-driven tests take their rows from the matching
 * _data slot, which Qt Test runs first, and a failed check leaves the test function at once. Reals
 * get the closest look: their text must carry a fraction or an exponent, so that reading gives a
 * double and not an integer, and the bits must match. The other cases cover key order, escaping,
 * broken UTF-8, the Qt string forms and indentation.
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "core/utils/timestamp.h"

// Lets a boost::json::value travel through the QVariant-like storage behind addColumn and QFETCH;
// it has to stand at global scope, ahead of the test that uses it as a column type.
Q_DECLARE_METATYPE(boost::json::value)

using lanmere::json::formatReal;
using lanmere::json::write;

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

class TestJsonWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reals_data();
    void reals();
    void nonFiniteReals();
    void documents_data();
    void documents();
    void canonicalTextsRoundTrip_data();
    void canonicalTextsRoundTrip();
    void randomRealsRoundTrip();
    void qtConveniences();
    void optionalMembers();
    void indented_data();
    void indented();
};

void TestJsonWrite::reals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 10.0 << "10.0";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Compares equal to 0.0 as a number, so only the text and the bit comparison in reals() can
    // tell whether the sign survived.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    // The sum is not the double nearest to 0.3, so 17 significant digits are needed to get this
    // exact value back.
    QTest::newRow("sum error") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("money") << 19.99 << "19.99";
    // The lower edge of plain notation: 0.000001 is still spelled out, while the next row, ten
    // times smaller, switches to an exponent.
    QTest::newRow("1e-6 plain") << 0.000001 << "0.000001";
    QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992.0";
    QTest::newRow("1e20 plain") << 1e20 << "100000000000000000000.0";
    QTest::newRow("large plain") << 123456789012345680000.0 << "123456789012345680000.0";
    // The upper edge: 1e20 is written with all its digits and a ".0", 1e21 as "1e+21". The
    // exponent form takes no ".0", since the exponent alone already makes the parser return a
    // double.
    QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
    QTest::newRow("1.5e300") << -1.5e300 << "-1.5e+300";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
}

void TestJsonWrite::reals()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(qs(formatReal(value)), text);
    QCOMPARE(qs(write(boost::json::value(value))), text);
    const std::optional<boost::json::value> back = lanmere::json::parse(text.toStdString());
    // Guards the ".0" ending: if 10.0 were written as "10", it would come back as an integer and
    // fail here.
    QVERIFY(back && back->is_double());
    // QCOMPARE on two doubles allows a small relative difference, so the raw bits are compared to
    // demand the same value down to the last digit and the sign of zero.
    QCOMPARE(std::bit_cast<std::uint64_t>(back->get_double()), std::bit_cast<std::uint64_t>(value));
}

void TestJsonWrite::nonFiniteReals()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // JSON has no spelling for these values, so write() puts null in their place, while
    // formatReal() on its own returns a name for each. A non-finite real therefore does not
    // survive a round trip.
    QCOMPARE(write(boost::json::array{nan, inf, -inf}), std::string("[null,null,null]"));
    QCOMPARE(formatReal(nan), std::string("NaN"));
    QCOMPARE(formatReal(inf), std::string("Infinity"));
    QCOMPARE(formatReal(-inf), std::string("-Infinity"));
}

void TestJsonWrite::documents_data()
{
    QTest::addColumn<boost::json::value>("value");
    QTest::addColumn<QByteArray>("text");

    boost::json::object ordered;
    ordered["z"] = 1;
    ordered["a"] = boost::json::array{true, nullptr, "x"};
    boost::json::object inner;
    inner["b"] = 2.5;
    inner["a"] = -3;
    ordered["m"] = inner;
    ordered["e"] = boost::json::object();
    ordered["l"] = boost::json::array();
    // boost::json::object iterates in insertion order, so "z" must come before "a" in the text; a
    // writer that sorted its keys would fail this row.
    QTest::newRow("key order kept") << boost::json::value(ordered)
                                    << QByteArray(R"({"z":1,"a":[true,null,"x"],"m":{"b":2.5,"a":-3},"e":{},"l":[]})");

    // One array holds both ends of the integer range. The largest unsigned value does not fit in a
    // signed 64-bit integer, so the writer must treat the two integer kinds separately.
    QTest::newRow("integer limits")
        << boost::json::value(boost::json::array{std::numeric_limits<std::int64_t>::min(),
                                                 std::numeric_limits<std::uint64_t>::max(), 0})
        << QByteArray("[-9223372036854775808,18446744073709551615,0]");
    QTest::newRow("whole reals stay reals") << boost::json::value(boost::json::array{10.0, 10, 100.0})
                                            << QByteArray("[10.0,10,100.0]");

    QTest::newRow("escapes") << boost::json::value("q\"b\\s/n\nt\tr\rb\bf\f")
                             << QByteArray(R"("q\"b\\s/n\nt\tr\rb\bf\f")");
    // The length argument and the appended character build a string with a NUL at its end, which
    // must be written like any other byte instead of ending the text. 0x7f is not a control
    // character that JSON requires to be escaped, so it stays raw.
    QTest::newRow("control chars") << boost::json::value(std::string("\x01\x1f\x7f", 3) + std::string(1, '\0'))
                                   << QByteArray("\"\\u0001\\u001f\x7f\\u0000\"");
    QTest::newRow("unicode kept") << boost::json::value("中文 😀 \u2028")
                                  << QByteArray("\"中文 😀 \u2028\"");
    // The literal is split before "b" because a hex escape would otherwise take that letter as
    // another digit. The bytes EF BF BD are U+FFFD, the replacement character.
    QTest::newRow("invalid byte") << boost::json::value("a\xff" "b") << QByteArray("\"a\xEF\xBF\xBD" "b\"");
    // Replacement goes byte by byte: the two bytes of this overlong form give two U+FFFD, the
    // three of the surrogate below give three, and the four beyond U+10FFFF give four.
    QTest::newRow("overlong") << boost::json::value("\xc0\xaf") << QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    QTest::newRow("surrogate") << boost::json::value("\xed\xa0\x80")
                               << QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // The first two bytes of a three-byte character also become two replacements, not one for the
    // whole cut sequence.
    QTest::newRow("cut sequence") << boost::json::value("\xe4\xb8") << QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    QTest::newRow("beyond U+10FFFF") << boost::json::value("\xf4\x90\x80\x80")
                                     << QByteArray("\"" + QByteArray("\xEF\xBF\xBD").repeated(4) + "\"");

    boost::json::object escapedKey;
    escapedKey["a\"b\n"] = "v";
    QTest::newRow("keys escaped") << boost::json::value(escapedKey) << QByteArray(R"({"a\"b\n":"v"})");
}

void TestJsonWrite::documents()
{
    QFETCH(boost::json::value, value);
    QFETCH(QByteArray, text);

    const std::string written = write(value);
    QCOMPARE(QByteArray::fromStdString(written), text);
    QVERIFY2(lanmere::json::parse(written).has_value(), written.c_str());
}

void TestJsonWrite::canonicalTextsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("text");

    // These texts are already in the writer's own form, without spaces and with reals marked, so
    // parsing and writing must return identical bytes: 121.0 stays a real and 0 an integer.
    QTest::newRow("record") << QByteArray(
        R"({"id":"7","uuid":"u-1","status":1,"phone":null,"latitude":31.23,"longitude":121.0,"size":0})");
    QTest::newRow("nested") << QByteArray(R"({"b":{"y":[1,2.5,-0.0,{"k":"中"}],"x":false},"a":[]})");
    QTest::newRow("escapes") << QByteArray(R"(["\"\\\n\u0001","é"])");
    QTest::newRow("numbers") << QByteArray("[0.1,1e-7,1e+21,123456789012345680000.0,-9223372036854775808]");
}

void TestJsonWrite::canonicalTextsRoundTrip()
{
    QFETCH(QByteArray, text);
    const std::optional<boost::json::value> value = lanmere::json::parseBytes(text);
    QVERIFY(value);
    QCOMPARE(lanmere::json::writeBytes(*value), text);
}

void TestJsonWrite::randomRealsRoundTrip()
{
    // Every finite double, written and read back, is the same double.
    std::mt19937_64 random(20240301);
    // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
    boost::json::array reals;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        // Random bits with all eleven exponent bits set are infinities or NaNs, about 1 in 2048.
        // They would be written as null and fail the is_double() check below.
        if (std::isfinite(d))
            reals.push_back(d);
    }
    const std::optional<boost::json::value> back = lanmere::json::parse(write(reals));
    QVERIFY(back);
    const boost::json::array &read = back->as_array();
    // Equal sizes are settled first, so the loop can index both arrays with the same i.
    QCOMPARE(read.size(), reals.size());
    for (std::size_t i = 0; i < reals.size(); ++i) {
        const double expected = reals[i].get_double();
        QVERIFY2(read[i].is_double() && std::bit_cast<std::uint64_t>(read[i].get_double()) == std::bit_cast<std::uint64_t>(expected),
                 formatReal(expected).c_str());
    }
}

void TestJsonWrite::qtConveniences()
{
    boost::json::object object;
    object["name"] = "张三";
    object["amount"] = 10.0;
    QCOMPARE(lanmere::json::writeString(object), QStringLiteral(R"({"name":"张三","amount":10.0})"));
    QCOMPARE(lanmere::json::writeBytes(object), QStringLiteral(R"({"name":"张三","amount":10.0})").toUtf8());
    const std::optional<boost::json::value> back = lanmere::json::parseText(lanmere::json::writeString(object));
    QVERIFY(back);
    // Equality here also depends on the number kind: the amount has to come back as the double
    // 10.0, not the integer 10.
    QCOMPARE(*back, boost::json::value(object));
}

void TestJsonWrite::optionalMembers()
{
    using lanmere::json::orNull;
    QCOMPARE(orNull(std::optional<std::string>()), boost::json::value(nullptr));
    // An empty string that is present stays a string; only an absent value turns into null.
    QCOMPARE(orNull(std::optional<std::string>("")), boost::json::value(""));
    QCOMPARE(orNull(std::optional<std::int64_t>()), boost::json::value(nullptr));
    QCOMPARE(orNull(std::optional<std::int64_t>(5)), boost::json::value(5));
    QCOMPARE(orNull(std::optional<lanmere::Timestamp>()), boost::json::value(nullptr));
    const auto time = lanmere::Timestamp::fromMsSinceEpoch(1709287200123);
    // The expected text comes from toIso8601() itself, so this checks which form orNull() picks
    // for a timestamp, not the form's details.
    QCOMPARE(orNull(std::optional<lanmere::Timestamp>(time)), boost::json::value(time.toIso8601()));
}

void TestJsonWrite::indented_data()
{
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("indented");

    QTest::newRow("scalar") << "1.5" << "1.5";
    QTest::newRow("empty containers") << R"({"a":{},"b":[]})" << "{\n  \"a\": {},\n  \"b\": []\n}";
    // With a step of two spaces the depth adds up: "z" sits at 2, its items at 4, and "y" inside
    // the nested object at 6.
    QTest::newRow("nested, key order kept") << R"({"z":[1,{"y":null}],"a":"文"})"
                                            << "{\n  \"z\": [\n    1,\n    {\n      \"y\": null\n    }\n  ],\n  \"a\": \"文\"\n}";
}

void TestJsonWrite::indented()
{
    QFETCH(QString, compact);
    QFETCH(QString, indented);
    const boost::json::value value = *lanmere::json::parseText(compact);
    QCOMPARE(lanmere::json::writeIndented(value, 2), indented);
    // The same document either way.
    QVERIFY(*lanmere::json::parseText(indented) == value);
}

QTEST_GUILESS_MAIN(TestJsonWrite)
#include "tst_json_write.moc"
