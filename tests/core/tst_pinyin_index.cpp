/*
 * Checks that names are turned into lower-case text, full pinyin and initials, the forms
 * PinyinIndex keeps per name. The reading of a character depends on its place: a surname at the
 * start or a known word can override the usual one. Because results are cached, the tests also ask
 * for several names on one index, to show that a reading chosen in one name does not leak into
 * another and that entries stay valid as the cache grows.
 */
#include <QtTest>

#include "core/utils/pinyin_index.h"

using namespace lanmere;

class TestPinyinIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readings_data();
    void readings();
    void contextReadingsStayInTheirWord_data();
    void contextReadingsStayInTheirWord();
    void withoutOpenCcTraditionalNamesStillRead();
    void entriesSurviveLaterNames();
};

void TestPinyinIndex::readings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lowerName");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("initials");

    QTest::newRow("simplified") << u"张三"_qs << u"张三"_qs << "zhangsan" << "zs";
    QTest::newRow("traditional") << u"張三"_qs << u"張三"_qs << "zhangsan" << "zs";
    // Paired with the row for 未曾 below: the same character reads "zeng" as a surname at the start
    // and "ceng" elsewhere.
    QTest::newRow("surname at the start") << u"曾伟"_qs << u"曾伟"_qs << "zengwei" << "zw";
    QTest::newRow("traditional surname name") << u"曾偉"_qs << u"曾偉"_qs << "zengwei" << "zw";
    QTest::newRow("surname character elsewhere") << u"未曾"_qs << u"未曾"_qs << "weiceng" << "wc";
    // The longer surname has to be tried first: 单于 reads "chanyu", while 单 alone as a surname
    // reads "shan", as the next row shows.
    QTest::newRow("compound surname before single") << u"单于明"_qs << u"单于明"_qs << "chanyuming" << "cym";
    QTest::newRow("single surname") << u"单伟"_qs << u"单伟"_qs << "shanwei" << "sw";
    QTest::newRow("word") << u"重庆"_qs << u"重庆"_qs << "chongqing" << "cq";
    QTest::newRow("word inside a name") << u"中国银行"_qs << u"中国银行"_qs << "zhongguoyinhang" << "zgyh";
    // Latin letters pass into the initials whole, not cut to their first letter, so "Tom张" gives
    // "tomz" and not "tz".
    QTest::newRow("latin kept, lower-cased") << u"Tom张"_qs << u"tom张"_qs << "tomzhang" << "tomz";
    QTest::newRow("emoji kept") << u"😀小明"_qs << u"😀小明"_qs << u"😀xiaoming"_qs << u"😀xm"_qs;
    // This character takes two UTF-16 units in a QString, so it must be copied as a pair into both
    // pinyin and initials; half of it would be broken text.
    QTest::newRow("character without syllable kept") << u"王𫝀林"_qs << u"王𫝀林"_qs << u"wang𫝀lin"_qs << u"w𫝀l"_qs;
    QTest::newRow("blank kept") << u"A 李"_qs << u"a 李"_qs << "a li" << "a l";
    QTest::newRow("latin only") << u"Alice"_qs << u"alice"_qs << "alice" << "alice";
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void TestPinyinIndex::readings()
{
    QFETCH(QString, name);
    QFETCH(QString, lowerName);
    QFETCH(QString, pinyin);
    QFETCH(QString, initials);

    PinyinIndex index;
    const PinyinIndex::Entry &entry = index.entry(name);
    QCOMPARE(entry.name, lowerName);
    QCOMPARE(entry.pinyin, pinyin);
    QCOMPARE(entry.initials, initials);
    // A second reading comes from the cache and says the same.
    QCOMPARE(index.pinyin(name), pinyin);
    QCOMPARE(index.initials(name), initials);
}

void TestPinyinIndex::contextReadingsStayInTheirWord_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("pinyins");

    QTest::newRow("word, then its character alone")
        << QStringList{u"重庆"_qs, u"重要"_qs} << QStringList{"chongqing", "zhongyao"};
    // The two orders are tested separately, since a per-character cache filled by the first name
    // would spoil the second in one order or the other.
    QTest::newRow("surname, then the character elsewhere")
        << QStringList{u"曾伟"_qs, u"未曾"_qs} << QStringList{"zengwei", "weiceng"};
    QTest::newRow("character elsewhere, then the surname")
        << QStringList{u"未曾"_qs, u"曾伟"_qs} << QStringList{"weiceng", "zengwei"};
    QTest::newRow("usual reading, then the word") << QStringList{u"行人"_qs, u"银行"_qs, u"行"_qs}
                                                  << QStringList{"xingren", "yinhang", "xing"};
}

void TestPinyinIndex::contextReadingsStayInTheirWord()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, pinyins);

    // One index serves the whole row, unlike readings(), which starts each row with an empty one.
    PinyinIndex index;
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(index.pinyin(names[i]), pinyins[i]);
}

void TestPinyinIndex::withoutOpenCcTraditionalNamesStillRead()
{
    SimplifiedChinese missing(QByteArrayLiteral("no-such-opencc-config.json"));
    QVERIFY(!missing.isAvailable());
    // With no converter, convert() hands the text back unchanged, and the index must still find
    // readings for traditional characters directly.
    QCOMPARE(missing.convert(u"張三"_qs), u"張三"_qs);

    PinyinIndex index(QByteArrayLiteral("no-such-opencc-config.json"));
    QCOMPARE(index.pinyin(u"張三"_qs), u"zhangsan"_qs);
    QCOMPARE(index.initials(u"張三"_qs), u"zs"_qs);
    QCOMPARE(index.entry(u"張三"_qs).name, u"張三"_qs);

    // The default configuration has to be present on the machine that runs the test, or the next
    // check fails.
    SimplifiedChinese installed;
    QVERIFY(installed.isAvailable());
    QCOMPARE(installed.convert(u"臺灣銀行"_qs), u"台湾银行"_qs);
}

void TestPinyinIndex::entriesSurviveLaterNames()
{
    PinyinIndex index;
    // The reference is held across 5000 further insertions, so the cache may neither move nor drop
    // entries when it grows; a container that relocates its elements would leave this reference
    // dangling.
    const PinyinIndex::Entry &first = index.entry(u"张三"_qs);
    for (int i = 0; i < 5000; ++i)
        index.entry(u"李"_qs + QString::number(i));
    QCOMPARE(first.pinyin, u"zhangsan"_qs);
    QCOMPARE(index.pinyin(u"李42"_qs), u"li42"_qs);
}

QTEST_GUILESS_MAIN(TestPinyinIndex)
#include "tst_pinyin_index.moc"
