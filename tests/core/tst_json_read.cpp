/*
 * Checks the JSON reading layer at two levels: which texts the parse functions accept and what
 * numbers they yield, and how JsonFields turns the members of an object into typed values. Most
 * tests parse a text, put a JsonFields over it, call readers and then look at ok(), error() and
 * finish(), which yields a record only if no read failed. Results are turned into text first, so
 * that one table column can hold values of several types as well as failure messages. Small nested
 * records show how the path in a failure message is built.
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

using lanmere::Timestamp;
using lanmere::json::Expected;
using lanmere::json::JsonFields;

namespace {

// For inputs that have to be valid: a bad one ends the whole run instead of failing one row. Tests
// of refused texts call parseBytes directly.
boost::json::value parsed(const QByteArray &text)
{
    std::optional<boost::json::value> value = lanmere::json::parseBytes(text);
    if (!value)
        qFatal("test input is not JSON: %s", text.constData());
    // The move is needed because *value is not itself a local variable; without it the whole tree
    // would be copied.
    return std::move(*value);
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Keeps apart results that could look alike: an absent value differs from an empty text, and a
// real goes through formatReal, so 10 read as a real shows "10.0" but as an integer "10".
template<class T>
QString shown(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("<absent>");
    if constexpr (std::is_same_v<T, std::string>)
        return qs(*value);
    else if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, double>)
        return qs(lanmere::json::formatReal(*value));
    else if constexpr (std::is_same_v<T, Timestamp>)
        return qs(value->toIso8601Utc());
    else
        return QString::number(*value);
}

// Only whether the pointer is null matters here; the content comes from the value, which the
// caller fills with an empty one when nothing was found.
QString shownJson(const void *found, const boost::json::value &value)
{
    return found ? qs(lanmere::json::write(value)) : QStringLiteral("<absent>");
}

// Reads field "f" with the named reader and shows what it gave.
QString readField(JsonFields &f, const QString &reader)
{
    if (reader == "text")
        return shown(f.optionalText("f"));
    if (reader == "integer")
        return shown(f.optionalInteger("f"));
    if (reader == "real")
        return shown(f.optionalReal("f"));
    if (reader == "boolean")
        return shown(f.optionalBoolean("f"));
    if (reader == "truncated")
        return shown(f.optionalTruncatedInteger("f"));
    if (reader == "time")
        return shown(f.optionalTime("f"));
    // The object and array readers give a pointer, null both for an absent field and for one of
    // the wrong type. The copy into a value is what write() takes.
    if (reader == "object") {
        const boost::json::object *o = f.object("f");
        return shownJson(o, o ? boost::json::value(*o) : boost::json::value());
    }
    if (reader == "array") {
        const boost::json::array *a = f.array("f");
        return shownJson(a, a ? boost::json::value(*a) : boost::json::value());
    }
    // qFatal does not return, so no result is needed after it.
    qFatal("unknown reader");
}

// Test records: an inner part read through JsonFields, and one read through an
// optional-returning fromJson.
struct Part
{
    std::int64_t size = 0;
    std::string name;
};

// Records failures in the caller's JsonFields and does not check them itself, which lets the
// message carry the full path, as in "items[1].size". The fallback 7 differs from the member's
// initial 0, so a summary shows whether a Part was really read or just default-built.
Part readPart(JsonFields &f)
{
    return Part{f.integer("size", 7), f.text("name")};
}

// Reads through a JsonFields of its own, so the reason for a failure stays inside and the caller
// learns only that there is no record. That is why a bad size here is reported as "legacy:
// expected record" without the inner field.
std::optional<Part> partFromJson(const boost::json::object &object)
{
    JsonFields f(object);
    Part part = readPart(f);
    return f.finish(std::move(part));
}

// Each member is read in a different way: text form, optional record, required record, list, and a
// record from an optional-returning function.
struct Whole
{
    std::string id;
    std::optional<Part> media;
    Part content;
    std::vector<Part> items;
    std::optional<Part> legacy;
};

// Writes to *error only when a read failed; on success the caller's string keeps what it held.
std::optional<Whole> wholeFromJson(const boost::json::value &value, std::string *error = nullptr)
{
    // Built from the value rather than from as_object(), which would throw for an array or null;
    // here a wrong root becomes an ordinary recorded failure.
    JsonFields f(value);
    Whole whole;
    whole.id = f.textForm("id");
    whole.media = f.optionalRecord("media", readPart);
    whole.content = f.record("content", readPart);
    whole.items = f.recordList("items", readPart);
    whole.legacy = f.optionalRecord("legacy", partFromJson);
    if (error && f.error())
        *error = f.error()->describe();
    return f.finish(std::move(whole));
}

} // namespace

// Qt Test runs each private slot, and a slot with a matching _data slot once per row of that
// table. QFETCH finds a column by name, so the variable names in the test must match the names
// given to addColumn.
class TestJsonRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldKinds_data();
    void fieldKinds();
    void fallbacksOnlyForAbsentAndFirstFailureWins();
    void textForm_data();
    void textForm();
    void literalTrueOnly_data();
    void literalTrueOnly();
    void lenientReal_data();
    void lenientReal();
    void lenientTimeNeverFails();
    void textList();
    void nestedRecords_data();
    void nestedRecords();
    void nonObjectRootFails();
    void keysFoundInAnyReadingOrder_data();
    void keysFoundInAnyReadingOrder();
    void parse_data();
    void parse();
    void parseRefusesDeepNestingWithoutOverflow();
    void parseReadsRealsToTheNearestDouble_data();
    void parseReadsRealsToTheNearestDouble();
    void parseKeepsNumberKinds();
};

void TestJsonRead::fieldKinds_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("result"); // what the reader gave, or the failure it recorded

    // Null and a missing key count as the same. The integer reader takes 9223372036854775807, the
    // largest signed 64-bit value, but refuses one more, and refuses 1.0 and 1e2 although they are
    // whole. The truncated reader cuts toward zero, so 3.9 gives 3 and -3.9 gives -3, and holds
    // 1e300 at the largest integer instead of overflowing. Times are shown in UTC, so 10:00 at
    // +08:00 becomes 02:00.
    struct Row { const char *reader; const char *json; const char *result; };
    const Row rows[] = {
        {"text", "{}", "<absent>"},
        {"text", R"({"f":null})", "<absent>"},
        {"text", R"({"f":"abc"})", "abc"},
        {"text", R"({"f":""})", ""},
        {"text", R"({"f":12})", "f: expected text"},
        {"text", R"({"f":true})", "f: expected text"},
        {"text", R"({"f":["a"]})", "f: expected text"},
        {"integer", "{}", "<absent>"},
        {"integer", R"({"f":null})", "<absent>"},
        {"integer", R"({"f":-5})", "-5"},
        {"integer", R"({"f":9223372036854775807})", "9223372036854775807"},
        {"integer", R"({"f":9223372036854775808})", "f: expected integer"},
        {"integer", R"({"f":1.0})", "f: expected integer"},
        {"integer", R"({"f":1e2})", "f: expected integer"},
        {"integer", R"({"f":"1"})", "f: expected integer"},
        {"integer", R"({"f":false})", "f: expected integer"},
        {"real", "{}", "<absent>"},
        {"real", R"({"f":null})", "<absent>"},
        {"real", R"({"f":12.5})", "12.5"},
        {"real", R"({"f":10})", "10.0"},
        {"real", R"({"f":18446744073709551615})", "18446744073709552000.0"},
        {"real", R"({"f":"1.5"})", "f: expected number"},
        {"real", R"({"f":false})", "f: expected number"},
        {"boolean", "{}", "<absent>"},
        {"boolean", R"({"f":null})", "<absent>"},
        {"boolean", R"({"f":false})", "false"},
        {"boolean", R"({"f":1})", "f: expected boolean"},
        {"boolean", R"({"f":"true"})", "f: expected boolean"},
        {"truncated", R"({"f":null})", "<absent>"},
        {"truncated", R"({"f":7})", "7"},
        {"truncated", R"({"f":3.9})", "3"},
        {"truncated", R"({"f":-3.9})", "-3"},
        {"truncated", R"({"f":1e300})", "9223372036854775807"},
        {"truncated", R"({"f":-1e300})", "-9223372036854775808"},
        {"truncated", R"({"f":"3"})", "f: expected integer"},
        {"object", "{}", "<absent>"},
        {"object", R"({"f":null})", "<absent>"},
        {"object", R"({"f":{"b":1,"a":2}})", R"({"b":1,"a":2})"},
        {"object", R"({"f":[]})", "f: expected object"},
        {"object", R"({"f":"{}"})", "f: expected object"},
        {"array", R"({"f":null})", "<absent>"},
        {"array", R"({"f":[1,"a",null]})", R"([1,"a",null])"},
        {"array", R"({"f":{}})", "f: expected array"},
        {"time", "{}", "<absent>"},
        {"time", R"({"f":null})", "<absent>"},
        {"time", R"({"f":"2024-03-01T10:00:00Z"})", "2024-03-01T10:00:00.000Z"},
        {"time", R"({"f":"2024-03-01T10:00:00.123456+08:00"})", "2024-03-01T02:00:00.123456Z"},
        {"time", R"({"f":""})", "f: expected time"},
        {"time", R"({"f":"yesterday"})", "f: expected time"},
        {"time", R"({"f":1709287200000})", "f: expected time"},
    };
    // The reader and the JSON together name the row, so a failing case can be found from the test
    // output alone.
    for (const Row &row : rows)
        QTest::addRow("%s %s", row.reader, row.json) << row.reader << QByteArray(row.json) << row.result;
}

void TestJsonRead::fieldKinds()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    QFETCH(QString, result);

    const boost::json::value value = parsed(json);
    // as_object() throws for anything but an object, so each row's JSON must have an object at its
    // root.
    JsonFields f(value.as_object());
    const QString read = readField(f, reader);
    // The result column holds either a value or a failure message, and ok() decides which is
    // compared. A wrong type that was read by mistake still fails the row: 12 read as text would
    // give "12", not "f: expected text".
    if (f.ok()) {
        QCOMPARE(read, result);
        QVERIFY(f.finish(1).has_value());
    } else {
        // A failed reader must give nothing, not a partly converted value, and finish() must then
        // refuse any record; the 1 is just something to pass.
        QCOMPARE(read, QStringLiteral("<absent>"));
        QCOMPARE(qs(f.error()->describe()), result);
        QVERIFY(!f.finish(1).has_value());
    }
}

// The order of the checks matters: once a read has failed, readers give their fallbacks, so
// whatever depends on real values has to come first.
void TestJsonRead::fallbacksOnlyForAbsentAndFirstFailureWins()
{
    const boost::json::value value = parsed(R"({"t":null,"i":3,"b":false,"bad":"x","worse":1,"s":"kept"})");
    JsonFields f(value.as_object());
    QCOMPARE(f.text("t", "fallback"), std::string("fallback"));
    QCOMPARE(f.text("missing", "fallback"), std::string("fallback"));
    QCOMPARE(f.integer("i", 1), 3);
    // "t" is present but null, and still gives the fallback.
    QCOMPARE(f.integer("t", 1), 1);
    QCOMPARE(f.boolean("b", true), false);
    QCOMPARE(f.boolean("missing", true), true);
    QCOMPARE(f.real("missing", 2.5), 2.5);
    const Timestamp fallback = Timestamp::fromMsSinceEpoch(42);
    QCOMPARE(f.time("missing", fallback), fallback);
    QVERIFY(f.ok());

    // A wrong type gives the fallback too, but unlike an absent field it is recorded. The next
    // read is also of a wrong type and must not replace this failure.
    QCOMPARE(f.integer("bad", 9), 9);
    QCOMPARE(f.boolean("worse", true), true);
    // After the first failure the readers give their defaults and the failure stays the first.
    QCOMPARE(f.text("s", "default"), std::string("default"));
    QCOMPARE(qs(f.error()->describe()), QStringLiteral("bad: expected integer"));
    QVERIFY(!f.finish(std::string("record")).has_value());
}

// Objects of every size, read in the order they were written, backwards, shuffled and with
// repeats, with absent and null keys between: every key gives its own value.
void TestJsonRead::keysFoundInAnyReadingOrder_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("order");
    // The object in the test also gets the key "gone", so it holds one entry more than the number
    // here.
    for (int keys : {1, 3, 17, 18, 19, 40}) {
        for (const char *order : {"forward", "backward", "shuffled", "repeated"})
            QTest::addRow("%d keys, %s", keys, order) << keys << QString::fromLatin1(order);
    }
}

void TestJsonRead::keysFoundInAnyReadingOrder()
{
    QFETCH(int, keys);
    QFETCH(QString, order);
    boost::json::object object;
    // Each value equals the number in its key, so finding the wrong entry shows up as a wrong
    // number.
    for (int i = 0; i < keys; ++i)
        object["k" + std::to_string(i)] = i;
    object["gone"] = nullptr;

    std::vector<int> reads(std::size_t(keys), 0);
    std::iota(reads.begin(), reads.end(), 0);
    if (order == "backward")
        std::reverse(reads.begin(), reads.end());
    else if (order == "shuffled")
        std::shuffle(reads.begin(), reads.end(), std::mt19937(std::uint32_t(keys)));
    else if (order == "repeated")
        reads.insert(reads.end(), reads.begin(), reads.end());

    JsonFields f(object);
    // Every hit is followed by a null key and a key that does not exist, so the search has to
    // recover from a miss before the next hit. With 3 keys read forward the sequence starts k0,
    // gone, k3, k1, gone, k3.
    for (int i : reads) {
        QCOMPARE(f.optionalInteger("k" + std::to_string(i)), std::optional<std::int64_t>(i));
        QCOMPARE(f.optionalInteger("gone"), std::nullopt);
        QCOMPARE(f.optionalInteger("k" + std::to_string(keys)), std::nullopt); // one past the last
    }
    // Neither null nor missing keys may count as failures for the optional readers.
    QVERIFY(f.ok());
}

// The form is the writer's spelling, not the input's: 1e21 becomes "1e+21" and spaces inside
// arrays and objects go away. The kind of number survives, so 12.0 keeps its ".0", and members
// keep their order, "b" before "a".
void TestJsonRead::textForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("form");

    QTest::newRow("text") << QByteArray(R"("abc 中")") << "abc 中";
    QTest::newRow("empty text") << QByteArray(R"("")") << "";
    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("negative") << QByteArray("-7") << "-7";
    QTest::newRow("uint64") << QByteArray("18446744073709551615") << "18446744073709551615";
    QTest::newRow("whole real") << QByteArray("12.0") << "12.0";
    QTest::newRow("real") << QByteArray("12.5") << "12.5";
    QTest::newRow("small real") << QByteArray("1e-7") << "1e-7";
    QTest::newRow("large real") << QByteArray("1e21") << "1e+21";
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    QTest::newRow("null") << QByteArray("null") << "<absent>";
    QTest::newRow("array") << QByteArray(R"([1, "a"])") << R"([1,"a"])";
    QTest::newRow("object") << QByteArray(R"({"b": 1, "a": 2})") << R"({"b":1,"a":2})";
}

void TestJsonRead::textForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, form);

    const boost::json::value value = parsed(json);
    QCOMPARE(shown(lanmere::json::textForm(value)), form);

    boost::json::object holder;
    holder["id"] = value;
    JsonFields f(holder);
    // The fallback is the same text that shown() gives for no value, so one expected column serves
    // the free function and both field readers, null included.
    QCOMPARE(qs(f.textForm("id", "<absent>")), form);
    QCOMPARE(shown(f.optionalTextForm("id")), form);
    QVERIFY(f.ok());
}

// Anything but a literal true gives false, and no row may record a failure. This differs from
// optionalBoolean, which fails on 1 and on "true".
void TestJsonRead::literalTrueOnly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("isTrue");

    QTest::newRow("true") << QByteArray(R"({"f":true})") << true;
    QTest::newRow("false") << QByteArray(R"({"f":false})") << false;
    QTest::newRow("one") << QByteArray(R"({"f":1})") << false;
    QTest::newRow("text true") << QByteArray(R"({"f":"true"})") << false;
    QTest::newRow("null") << QByteArray(R"({"f":null})") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
    QTest::newRow("object") << QByteArray(R"({"f":{}})") << false;
}

void TestJsonRead::literalTrueOnly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, isTrue);

    const boost::json::value value = parsed(json);
    JsonFields f(value.as_object());
    QCOMPARE(f.isTrue("f"), isTrue);
    QVERIFY(f.ok());
}

void TestJsonRead::lenientReal_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("result");

    QTest::newRow("real") << QByteArray(R"({"f":31.23})") << "31.23";
    QTest::newRow("integer") << QByteArray(R"({"f":5})") << "5.0";
    QTest::newRow("text") << QByteArray(R"({"f":"31.23"})") << "31.23";
    // In the raw string \n is a JSON escape, so the parsed text ends in a real newline, which must
    // be trimmed along with the spaces.
    QTest::newRow("padded text") << QByteArray(R"({"f":"  -121.5\n"})") << "-121.5";
    QTest::newRow("plus sign") << QByteArray(R"({"f":"+1.5"})") << "1.5";
    QTest::newRow("exponent") << QByteArray(R"({"f":"1e3"})") << "1000.0";
    // A single leading plus is accepted, as in the "plus sign" row; dropping it here and reading
    // the rest would wrongly give -1.
    QTest::newRow("two signs") << QByteArray(R"({"f":"+-1"})") << "<absent>";
    QTest::newRow("letters") << QByteArray(R"({"f":"abc"})") << "<absent>";
    QTest::newRow("trailing junk") << QByteArray(R"({"f":"1.5x"})") << "<absent>";
    QTest::newRow("empty") << QByteArray(R"({"f":""})") << "<absent>";
    // This row and the next two keep values that are not finite out of the result: 1e400 is well
    // formed but beyond the range of a double.
    QTest::newRow("nan") << QByteArray(R"({"f":"nan"})") << "<absent>";
    QTest::newRow("infinity") << QByteArray(R"({"f":"inf"})") << "<absent>";
    QTest::newRow("overflow") << QByteArray(R"({"f":"1e400"})") << "<absent>";
    QTest::newRow("boolean") << QByteArray(R"({"f":true})") << "<absent>";
    QTest::newRow("null") << QByteArray(R"({"f":null})") << "<absent>";
}

void TestJsonRead::lenientReal()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, result);

    const boost::json::value value = parsed(json);
    JsonFields f(value.as_object());
    QCOMPARE(shown(f.lenientReal("f")), result);
    // Unreadable input gives no value and also leaves the reader usable, so the fields after it
    // can still be read.
    QVERIFY(f.ok());
}

void TestJsonRead::lenientTimeNeverFails()
{
    const boost::json::value value = parsed(
        R"({"ok":" 2024-03-01T10:00:00Z ","empty":"","junk":"soon","zero":"0001-01-01T00:00:00Z","number":20240301,"flag":true})");
    JsonFields f(value.as_object());
    // The spaces around the text in the input are ignored.
    QCOMPARE(shown(f.lenientTime("ok")), QStringLiteral("2024-03-01T10:00:00.000Z"));
    QCOMPARE(shown(f.lenientTime("empty")), QStringLiteral("<absent>"));
    QCOMPARE(shown(f.lenientTime("junk")), QStringLiteral("<absent>"));
    // The first day of year 1 is a well-formed time, yet it is read as absent.
    QCOMPARE(shown(f.lenientTime("zero")), QStringLiteral("<absent>"));
    QCOMPARE(shown(f.lenientTime("flag")), QStringLiteral("<absent>"));
    QCOMPARE(shown(f.lenientTime("missing")), QStringLiteral("<absent>"));
    // A number is read through its digits, which here form a compact date (local midnight).
    QCOMPARE(f.lenientTime("number").value().toIso8601(), std::string("2024-03-01T00:00:00.000"));
    QVERIFY(f.ok());
}

void TestJsonRead::textList()
{
    const boost::json::value value = parsed(R"({"names":["a","中"],"empty":[],"mixed":["a",1],"text":"a"})");
    JsonFields f(value.as_object());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(f.textList("names"), (std::vector<std::string>{"a", "中"}));
    QCOMPARE(f.textList("empty"), std::vector<std::string>{});
    QCOMPARE(f.textList("missing"), std::vector<std::string>{});
    QVERIFY(f.ok());
    // One bad element empties the whole list: the valid "a" before it is not returned. The index
    // in the message counts from 0, so the second element is [1].
    QCOMPARE(f.textList("mixed"), std::vector<std::string>{});
    QCOMPARE(qs(f.error()->describe()), QStringLiteral("mixed[1]: expected text"));

    // A second reader is needed because f already holds a failure and would go on reporting that
    // one.
    JsonFields g(value.as_object());
    g.textList("text");
    QCOMPARE(qs(g.error()->describe()), QStringLiteral("text: expected array"));
}

// A summary is id|media|content|items|legacy, with each part written as its name followed by its
// size and "-" for none. In the first row content has no name, giving "2", and the second item has
// no size, giving "i7" from the fallback.
void TestJsonRead::nestedRecords_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // empty when the record reads
    QTest::addColumn<QString>("summary");

    QTest::newRow("all parts") << QByteArray(
        R"({"id":5,"media":{"size":1,"name":"m"},"content":{"size":2},"items":[{"size":3},{"name":"i"}],"legacy":{"size":4}})")
                               << "" << "5|m1|2|3,i7|4";
    // Null content still yields a Part made of fallbacks, shown as "7", while null media and
    // legacy yield none. The id and the list are empty, hence "|-|7||-".
    QTest::newRow("absent parts") << QByteArray(R"({"media":null,"content":null,"items":null})") << ""
                                  << "|-|7||-";
    QTest::newRow("inner field") << QByteArray(R"({"items":[{"size":1},{"size":"2"}]})")
                                 << "items[1].size: expected integer" << "";
    QTest::newRow("non-object element") << QByteArray(R"({"items":[{"size":1},"x"]})")
                                        << "items[1]: expected object" << "";
    QTest::newRow("items not a list") << QByteArray(R"({"items":{}})") << "items: expected array" << "";
    QTest::newRow("media not an object") << QByteArray(R"({"media":"x"})") << "media: expected object" << "";
    QTest::newRow("content not an object") << QByteArray(R"({"content":[]})") << "content: expected object"
                                           << "";
    QTest::newRow("deep path") << QByteArray(R"({"content":{"name":false}})") << "content.name: expected text"
                               << "";
    // 1.5 is refused as a size, but the message stops at "legacy" because partFromJson keeps its
    // own failure to itself; compare the full path in the "deep path" row.
    QTest::newRow("optional reader") << QByteArray(R"({"legacy":{"size":1.5}})") << "legacy: expected record"
                                     << "";
}

void TestJsonRead::nestedRecords()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QString, summary);

    std::string described;
    // The parsed value is a temporary that is gone after this statement; Whole owns its strings
    // and parts, so it can be examined afterwards.
    const std::optional<Whole> whole = wholeFromJson(parsed(json), &described);
    QCOMPARE(qs(described), error);
    QCOMPARE(whole.has_value(), error.isEmpty());
    if (!whole)
        return;
    // Takes an optional so that it serves both kinds of member: a plain Part converts to one that
    // holds a value.
    const auto part = [](const std::optional<Part> &p) {
        return p ? qs(p->name) + QString::number(p->size) : QStringLiteral("-");
    };
    QStringList items;
    for (const Part &item : whole->items)
        items << part(item);
    QCOMPARE(QStringList({qs(whole->id), part(whole->media), part(whole->content), items.join(','),
                          part(whole->legacy)})
                 .join('|'),
             summary);
}

void TestJsonRead::nonObjectRootFails()
{
    std::string described;
    QVERIFY(!wholeFromJson(parsed("[1]"), &described));
    QCOMPARE(qs(described), QStringLiteral("(root): expected object"));
    // Null counts as absent for a field, but at the root it is a failure.
    QVERIFY(!wholeFromJson(parsed("null"), &described));
}

void TestJsonRead::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");

    QTest::newRow("object") << QByteArray(R"({"a":[1,2.5,"x",null,true]})") << true;
    // The root may be any JSON value, not just an object or array.
    QTest::newRow("scalar") << QByteArray("12") << true;
    QTest::newRow("spaces around") << QByteArray(" \n{ \"a\" : 1 }\t") << true;
    QTest::newRow("unicode") << QByteArray(R"({"名":"值 \u4e2d \ud83d\ude00"})") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blank") << QByteArray("   ") << false;
    QTest::newRow("truncated object") << QByteArray(R"({"a":)") << false;
    QTest::newRow("truncated string") << QByteArray(R"({"a":"abc)") << false;
    QTest::newRow("truncated number") << QByteArray("[1.") << false;
    QTest::newRow("unclosed array") << QByteArray("[[1]") << false;
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})") << false;
    QTest::newRow("comment") << QByteArray("// c\n{}") << false;
    QTest::newRow("two values") << QByteArray("{} {}") << false;
    QTest::newRow("trailing junk") << QByteArray("{}x") << false;
    QTest::newRow("single quotes") << QByteArray("{'a':1}") << false;
    QTest::newRow("bare word") << QByteArray("NaN") << false;
    // The byte 0xff never occurs in valid UTF-8.
    QTest::newRow("invalid utf-8") << QByteArray("\"\xff\"") << false;
    // An ordinary literal, not a raw one, so the JSON text holds a real line break inside the
    // quotes, which JSON forbids unless it is escaped.
    QTest::newRow("raw control char") << QByteArray("\"a\nb\"") << false;
}

void TestJsonRead::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);

    const std::optional<boost::json::value> value = lanmere::json::parseBytes(text);
    QCOMPARE(value.has_value(), ok);
    QCOMPARE(lanmere::json::parse(std::string_view(text.constData(), std::size_t(text.size()))).has_value(),
             ok);
    // fromUtf8 replaces the invalid byte with U+FFFD, so by the time parseText sees that row it is
    // a valid string and must parse, although the byte-based functions refuse it.
    QCOMPARE(lanmere::json::parseText(QString::fromUtf8(text)).has_value(), ok || text.contains('\xff'));
}

void TestJsonRead::parseRefusesDeepNestingWithoutOverflow()
{
    // nested(3) gives "[[[]]]": valid JSON whose depth equals the argument.
    const auto nested = [](int depth) {
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    };
    // The limit itself is still accepted and one level more is refused.
    QVERIFY(lanmere::json::parseBytes(nested(int(lanmere::json::kDefaultMaxDepth))).has_value());
    QVERIFY(!lanmere::json::parseBytes(nested(int(lanmere::json::kDefaultMaxDepth) + 1)).has_value());
    QVERIFY(!lanmere::json::parseBytes(nested(1'000'000)).has_value());
    // Opening brackets alone must be refused as well, without first descending a million levels;
    // the loop below does the same with objects.
    QVERIFY(!lanmere::json::parseBytes(QByteArray(1'000'000, '[')).has_value());
    QByteArray objects;
    for (int i = 0; i < 100'000; ++i)
        objects += "{\"a\":";
    QVERIFY(!lanmere::json::parseBytes(objects).has_value());
    // The second argument replaces the default limit and is inclusive too: 10 levels pass and 11
    // do not.
    QVERIFY(lanmere::json::parseBytes(nested(10), 10).has_value());
    QVERIFY(!lanmere::json::parseBytes(nested(11), 10).has_value());
}

void TestJsonRead::parseReadsRealsToTheNearestDouble_data()
{
    QTest::addColumn<QByteArray>("text");
    // Texts that Boost.JSON 1.81 on its own reads one step off the nearest double.
    QTest::newRow("0.97...") << QByteArray("0.9713963460294809");
    QTest::newRow("933.12...") << QByteArray("933.1213760994315");
    QTest::newRow("5.74...e-08") << QByteArray("5.7499573380415584e-08");
    QTest::newRow("4033189186087.47") << QByteArray("4033189186087.4717");
    QTest::newRow("negative") << QByteArray("-1.9934908051011654e+189");
    QTest::newRow("money") << QByteArray("12345.67");
}

void TestJsonRead::parseReadsRealsToTheNearestDouble()
{
    QFETCH(QByteArray, text);
    const double expected = std::strtod(text.constData(), nullptr);
    // The brackets put the number inside an array, so it is read as an element and not as the
    // root.
    const std::optional<boost::json::value> value = lanmere::json::parseBytes("[" + text + "]");
    QVERIFY(value);
    const boost::json::value &number = value->as_array().at(0);
    QVERIFY(number.is_double());
    // Compares the bits because QCOMPARE on doubles allows a small relative difference, which
    // would hide a result one step off.
    QCOMPARE(std::bit_cast<std::uint64_t>(number.get_double()), std::bit_cast<std::uint64_t>(expected));
}

void TestJsonRead::parseKeepsNumberKinds()
{
    // Covers the choice of number type: the fourth element is the largest unsigned 64-bit value
    // and too big for a signed one, the fifth exceeds both and becomes a double, and the last
    // exceeds even a double and becomes infinity instead of a parse error.
    const std::optional<boost::json::value> value
        = lanmere::json::parseBytes("[1,1.0,-0.0,18446744073709551615,100000000000000000000000,1e400]");
    QVERIFY(value);
    const boost::json::array &list = value->as_array();
    QVERIFY(list[0].is_int64());
    QVERIFY(list[1].is_double());
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    QVERIFY(list[2].is_double() && std::signbit(list[2].get_double()));
    QVERIFY(list[3].is_uint64());
    QCOMPARE(list[4].as_double(), 1e23);
    QVERIFY(std::isinf(list[5].as_double()));
}

QTEST_GUILESS_MAIN(TestJsonRead)
#include "tst_json_read.moc"
