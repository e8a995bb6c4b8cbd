/*
 * Checks the value rules of the emoji store without a server: which codes, ids, items and packs
 * are kept, how texts are trimmed and cut, and how records are read from and written to JSON.
 * Data-driven tests come in pairs, where the function ending in _data fills the rows and its
 * partner fetches them one at a time. Small helpers build long lists and parse literal JSON. Two
 * of the time tests expect local time to be eight hours ahead of UTC, so their results depend on
 * the zone the process runs in.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/constants/emoji_animations.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/emoji_store_catalog.h"
#include "features/chat/services/emoji_store_data.h"
#include "features/chat/services/emoji_store_limits.h"
#include "features/chat/services/emoji_store_service.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The text must be valid JSON holding an object, since the result is dereferenced straight away
// and as_object throws on another kind. Returning by value matters, because the parsed value is a
// temporary that ends with the statement.
boost::json::object objectOf(const char *text)
{
    return json::parse(text)->as_object();
}

// The creation time stays at the struct's default, so tests that build items this way compare ids,
// paths and remote URLs.
CustomEmojiItem item(const QString &id, const QString &path, std::optional<QString> remoteUrl = std::nullopt)
{
    CustomEmojiItem made;
    made.id = id;
    made.path = path;
    made.remoteUrl = std::move(remoteUrl);
    return made;
}

// Suffixes start at 0, so a count of 501 ends in 500 and a list one over a limit of 500 has
// exactly that entry as its surplus.
QStringList numbered(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

} // namespace

// Qt Test runs the private slots as test functions and finds the rows for a test by its name plus
// _data, so the two names of a pair have to change together.
class TestEmojiStoreRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void favoriteCodeLimits();
    void packIdLimits();
    void lengthsCountCodePoints_data();
    void lengthsCountCodePoints();
    void customEmojiLimits();
    void recentEmojisKeepThirty();
    void favoriteCodeHelpers();
    void customEmojiJson_data();
    void customEmojiJson();
    void customEmojiTimeKeepsItsForm();
    void normalizeUpdatedAt_data();
    void normalizeUpdatedAt();
    void catalogPackFromJson();
    void catalogFileNamesArePlainNames_data();
    void catalogFileNamesArePlainNames();
    void builtInPacks();
};

void TestEmojiStoreRecords::favoriteCodeLimits()
{
    // Trimming comes before the repeat check: "  custom:a  " becomes "custom:a", and the later
    // plain "custom:a" is then its repeat. "smile" has no prefix, "EMOJI:x" shows that the prefix
    // is case-sensitive, and the empty text falls out too, which leaves two of seven.
    QStringList codes{heapText("emoji:😀"), heapText("smile"), heapText("  custom:a  "), heapText("emoji:😀"),
                      heapText("custom:a"), heapText("EMOJI:x"), heapText("")};
    QCOMPARE(EmojiStoreLimits::favoriteCodes(codes), (QStringList{"emoji:😀", "custom:a"}));

    // The codes run from emoji:0 to emoji:500, so a limit of 500 cuts the one at the end and keeps
    // the earliest entries.
    const QStringList many = numbered(QStringLiteral("emoji:"), 501);
    const QStringList kept = EmojiStoreLimits::favoriteCodes(many);
    QCOMPARE(kept.size(), 500);
    QCOMPARE(kept.last(), QStringLiteral("emoji:499"));

    // Two lists: the first one's entries come first and win over equal ones of the second.
    QCOMPARE(EmojiStoreLimits::favoriteCodes({"emoji:b", "emoji:a"}, {"emoji:a", "x", "custom:c"}),
             (QStringList{"emoji:b", "emoji:a", "custom:c"}));
}

void TestEmojiStoreRecords::packIdLimits()
{
    // With the repeat and the extra id the list has 202 entries but 201 different ones. If the
    // limit were applied before repeats are removed, the second pack3 would use up a place and
    // pack199 would be lost.
    QStringList ids = numbered(QStringLiteral("pack"), 200);
    ids.insert(3, QStringLiteral("pack3")); // a repeat does not count
    ids.append(QStringLiteral("pack200"));
    const QStringList kept = EmojiStoreLimits::installedPackIds(ids);
    QCOMPARE(kept.size(), 200);
    QCOMPARE(kept.last(), QStringLiteral("pack199"));
    QVERIFY(!kept.contains(QStringLiteral("pack200")));
}

void TestEmojiStoreRecords::lengthsCountCodePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    // This emoji lies outside the basic plane, so it takes two QChars. Seventy of them are 140
    // QChars, and a limit of 64 code points keeps 128 of those.
    const QString astral = QString::fromUtf8("😀");
    QTest::newRow("70 astral code points cut to 64") << astral.repeated(70) << 64 << astral.repeated(64);
    // Two letters and 62 emoji make 64 code points. Counting QChars instead would stop after "ab"
    // and 31 emoji.
    QTest::newRow("mixed, cut between two emoji") << (QStringLiteral("ab") + astral.repeated(68)) << 64
                                                  << (QStringLiteral("ab") + astral.repeated(62));
    // Cutting first would spend two of the 64 places on the leading spaces and leave 62 letters.
    QTest::newRow("trimmed before cutting") << (QStringLiteral("  ") + QString(70, u'x') + QStringLiteral(" ")) << 64
                                            << QString(64, u'x');
    QTest::newRow("short stays") << QStringLiteral(" ok ") << 64 << QStringLiteral("ok");
    // A high surrogate followed by "a" forms no pair, so it counts by itself and the limit of 2
    // leaves room for one letter.
    QTest::newRow("lone surrogate counts as one") << (QString(QChar(0xD83D)) + QStringLiteral("abc")) << 2
                                                  << (QString(QChar(0xD83D)) + QStringLiteral("a"));
}

void TestEmojiStoreRecords::lengthsCountCodePoints()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(EmojiStoreLimits::clamp(text, limit), expected);
    // Pack ids go through the same cut with a fixed limit of 64. The comparison is with a fresh
    // clamp and not with the expected column, because the surrogate row uses a limit of 2.
    QCOMPARE(EmojiStoreLimits::installedPackIds({text}).value(0), EmojiStoreLimits::clamp(text, 64));
}

void TestEmojiStoreRecords::customEmojiLimits()
{
    const QList<CustomEmojiItem> items{
        item(heapText("a"), heapText(""), heapText("ftp://host/a.png")),     // no path, no usable URL
        item(heapText("b"), heapText(""), heapText("https://host/b.png")),   // path takes the URL
        item(heapText("c"), heapText("/x/c.png"), heapText("file:///c.png")), // URL dropped
        item(heapText("b"), heapText("/x/b2.png")),                           // repeat of b
        item(heapText(""), heapText("/x/none.png")),                          // no id
        item(heapText(" d "), heapText(" /x/d.png "), heapText(" http://host/d.png ")),
    };
    const QList<CustomEmojiItem> kept = EmojiStoreLimits::customEmojis(items);
    // The survivors keep their input order. The first b wins over its repeat, so b's path is the
    // URL it took over and not /x/b2.png.
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[0].id, QStringLiteral("b"));
    QCOMPARE(kept[0].path, QStringLiteral("https://host/b.png"));
    QCOMPARE(kept[0].remoteUrl, std::optional<QString>(QStringLiteral("https://host/b.png")));
    QCOMPARE(kept[1].id, QStringLiteral("c"));
    QCOMPARE(kept[1].remoteUrl, std::nullopt);
    // Id, path and remote URL are each trimmed. The URL has to be trimmed before its scheme is
    // tested, or the leading space would make it look unusable.
    QCOMPARE(kept[2].id, QStringLiteral("d"));
    QCOMPARE(kept[2].path, QStringLiteral("/x/d.png"));
    QCOMPARE(kept[2].remoteUrl, std::optional<QString>(QStringLiteral("http://host/d.png")));

    // A stored item with an empty path and a "remote_url" that is not http(s) takes the text
    // as its path, and loses it as a remote URL on the next save.
    const CustomEmojiItem read = CustomEmojiItem::fromJson(objectOf(R"({"id":"e","path":"","remote_url":"emoji/e.png"})"));
    // Reading leaves the odd remote URL in place, so the same text sits in both fields until the
    // limits are applied.
    QCOMPARE(read.path, QStringLiteral("emoji/e.png"));
    QCOMPARE(read.remoteUrl, std::optional<QString>(QStringLiteral("emoji/e.png")));
    const QList<CustomEmojiItem> saved = EmojiStoreLimits::customEmojis({read});
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved[0].path, QStringLiteral("emoji/e.png"));
    QCOMPARE(saved[0].remoteUrl, std::nullopt);

    QList<CustomEmojiItem> many;
    // A web URL in the path is enough to keep an item without a remote URL, so 301 usable items
    // with different ids reach the limit and one is cut.
    for (int i = 0; i < 301; ++i)
        many.append(item(QString::number(i), QStringLiteral("https://host/") + QString::number(i)));
    QCOMPARE(EmojiStoreLimits::customEmojis(many).size(), 300);
}

void TestEmojiStoreRecords::recentEmojisKeepThirty()
{
    // The leading space in the prefix would vanish if recent emojis were trimmed like the other
    // lists, and the comparison below would then fail.
    const QStringList recent = numbered(QStringLiteral(" e"), 31);
    const QStringList kept = EmojiStoreLimits::recentEmojis(recent);
    QCOMPARE(kept, recent.mid(0, 30)); // untrimmed
}

void TestEmojiStoreRecords::favoriteCodeHelpers()
{
    QCOMPARE(EmojiStoreService::favoriteCodeForEmoji(heapText("😀")), QStringLiteral("emoji:😀"));
    QCOMPARE(EmojiStoreService::favoriteCodeForCustom(heapText("id-1")), QStringLiteral("custom:id-1"));
    QVERIFY(EmojiStoreService::isEmojiFavoriteCode(QStringLiteral("emoji:x")));
    // The prefix counts at the start only, so an "emoji:" further in does not turn a custom code
    // into an emoji code.
    QVERIFY(!EmojiStoreService::isEmojiFavoriteCode(QStringLiteral("custom:emoji:x")));
    QVERIFY(EmojiStoreService::isCustomFavoriteCode(QStringLiteral("custom:x")));
    // One prefix is taken off and the rest is left alone, even when it looks like another prefix.
    QCOMPARE(EmojiStoreService::emojiFromFavoriteCode(QStringLiteral("emoji:emoji:x")), QStringLiteral("emoji:x"));
    QCOMPARE(EmojiStoreService::customIdFromFavoriteCode(QStringLiteral("custom:abc")), QStringLiteral("abc"));
    QVERIFY(EmojiStoreService::isHttpUrl(QStringLiteral("https://a")));
    QVERIFY(EmojiStoreService::isHttpUrl(QStringLiteral("http://a")));
    // The scheme test is case-sensitive, so an upper-case scheme is not taken as a web URL.
    QVERIFY(!EmojiStoreService::isHttpUrl(QStringLiteral("HTTP://a")));
    QVERIFY(!EmojiStoreService::isHttpUrl(QStringLiteral("/tmp/a")));
}

void TestEmojiStoreRecords::customEmojiJson_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("usable");

    // The input has its keys in reverse, so the expected text also fixes the order in which they
    // are written.
    QTest::newRow("full") << R"({"created_at":"2024-03-01T10:00:00.000","remote_url":"https://h/a.png","path":"p","id":"a"})"
                          << R"({"id":"a","path":"p","remote_url":"https://h/a.png","created_at":"2024-03-01T10:00:00.000"})" << true;
    // A null path counts as missing and is filled from the remote URL, which then appears under
    // both keys.
    QTest::newRow("remote only") << R"({"id":"b","path":null,"remote_url":"https://h/b.png","created_at":"2024-03-01T10:00:00.000"})"
                                 << R"({"id":"b","path":"https://h/b.png","remote_url":"https://h/b.png","created_at":"2024-03-01T10:00:00.000"})"
                                 << true;
    // Reading is looser than the store's limits: the spaces in the path survive, the number 7
    // becomes the text "7", and an empty remote URL is left out when written.
    QTest::newRow("no remote url, texts untrimmed, numbers as text")
        << R"({"id":7,"path":" p ","remote_url":"","created_at":"2024-03-01T10:00:00.000"})"
        << R"({"id":"7","path":" p ","created_at":"2024-03-01T10:00:00.000"})" << true;
    // An unusable item can still be written, with its empty path present. It is up to the caller
    // to ask isUsable.
    QTest::newRow("nothing to show") << R"({"id":"c","path":"","created_at":"2024-03-01T10:00:00.000"})"
                                     << R"({"id":"c","path":"","created_at":"2024-03-01T10:00:00.000"})" << false;
}

void TestEmojiStoreRecords::customEmojiJson()
{
    QFETCH(QString, input);
    QFETCH(QString, written);
    QFETCH(bool, usable);
    const CustomEmojiItem read = CustomEmojiItem::fromJson(json::parseText(input)->as_object());
    // Comparing text and not parsed values makes key order and the form of the time part of the
    // check.
    QCOMPARE(json::writeString(read.toJson()), written);
    QCOMPARE(read.isUsable(), usable);
}

void TestEmojiStoreRecords::customEmojiTimeKeepsItsForm()
{
    // Reading an item takes the current time from the scheduler when its own time is unreadable,
    // so this clock has to exist and be set before the reads below.
    ManualScheduler clock;
    clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(1709287200123))); // 2024-03-01T10:00:00.123Z

    // A time with a zone goes back out in UTC, one without as local time; an unreadable one
    // is the time of reading.
    const CustomEmojiItem zoned = CustomEmojiItem::fromJson(objectOf(R"({"id":"a","path":"p","created_at":"2024-03-01T18:00:00.5+08:00"})"));
    // Taking eight hours off 18:00:00.5 gives 10:00:00.5, and the fraction is filled up to three
    // digits.
    QCOMPARE(json::writeString(zoned.toJson()), QString::fromUtf8(R"({"id":"a","path":"p","created_at":"2024-03-01T10:00:00.500Z"})"));
    const CustomEmojiItem local = CustomEmojiItem::fromJson(objectOf(R"({"id":"a","path":"p","created_at":"2024-03-01T18:00:00.000001"})"));
    // Microseconds survive the round trip. Since no zone was given, none is added and the hour
    // does not shift.
    QCOMPARE(json::writeString(local.toJson()), QString::fromUtf8(R"({"id":"a","path":"p","created_at":"2024-03-01T18:00:00.000001"})"));
    const CustomEmojiItem unreadable = CustomEmojiItem::fromJson(objectOf(R"({"id":"a","path":"p","created_at":"yesterday"})"));
    QCOMPARE(unreadable.createdAt.toMsSinceEpoch(), 1709287200123);
    // The time of reading is written like a local one, without a zone. 10:00:00.123 UTC appears as
    // 18:00:00.123, which holds where local time is eight hours ahead.
    QCOMPARE(json::writeString(unreadable.toJson()), QString::fromUtf8(R"({"id":"a","path":"p","created_at":"2024-03-01T18:00:00.123"})"));
}

void TestEmojiStoreRecords::normalizeUpdatedAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: none

    // Whole seconds still get three fraction digits, so equal times end up as equal texts.
    QTest::newRow("utc") << "2024-03-01T10:00:00Z" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("offset") << " 2024-03-01T18:00:00.25+08:00 " << "2024-03-01T10:00:00.250Z";
    // The expected hour holds where local time is eight hours ahead of UTC, as 18 minus 8 is 10.
    QTest::newRow("no offset is local time") << "2024-03-01T18:00:00" << "2024-03-01T10:00:00.000Z";
    // Six digits are kept when the time has microseconds, since cutting them to three would turn
    // the stamp into a different one.
    QTest::newRow("microseconds") << "2024-03-01T10:00:00.123456Z" << "2024-03-01T10:00:00.123456Z";
    QTest::newRow("not a time") << "soon" << "";
    QTest::newRow("empty") << "   " << "";
}

void TestEmojiStoreRecords::normalizeUpdatedAt()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QString> normalized = EmojiStoreData::normalizeUpdatedAtString(text);
    QCOMPARE(normalized.value_or(QString()), expected);
    // value_or alone could not tell a missing result from an empty text, so the presence is
    // checked separately.
    QCOMPARE(normalized.has_value(), !expected.isEmpty());
}

void TestEmojiStoreRecords::catalogPackFromJson()
{
    const QString longName = QString(120, u'n');
    // The name is 20 characters over its limit of 100. The list mixes a padded name, an empty one
    // and a null, of which the last two are dropped.
    const std::string text = R"({"id":" p1 ","name":")" + longName.toStdString()
        + R"(","preview_emoji":"😀","preview_file":"","sticker_files":[" a.json ","",null,"b.json"],"is_built_in":"true"})";
    const std::optional<StickerPack> pack = EmojiStoreCatalog::catalogPackFromJson(json::parse(text)->as_object());
    QVERIFY(pack);
    QCOMPARE(pack->id, QStringLiteral("p1"));
    QCOMPARE(pack->name, QString(100, u'n'));
    QCOMPARE(pack->description, QString());
    QCOMPARE(pack->stickerFiles, (QStringList{"a.json", "b.json"}));
    // An empty preview falls back to the first sticker file after trimming, so it is "a.json" and
    // not " a.json ".
    QCOMPARE(pack->previewFile, QStringLiteral("a.json"));
    QCOMPARE(pack->previewPath(), QStringLiteral("assets/emoji/lottie/a.json"));
    QVERIFY(!pack->isBuiltIn); // only the JSON value true

    // A pack without sticker files, without a name, or with a text where the list belongs gives no
    // pack at all, even when its other members are fine.
    QVERIFY(EmojiStoreCatalog::catalogPackFromJson(objectOf(R"({"id":"p","name":"n","sticker_files":[],"is_built_in":true})")) == std::nullopt);
    QVERIFY(EmojiStoreCatalog::catalogPackFromJson(objectOf(R"({"id":"p","sticker_files":["a.json"]})")) == std::nullopt);
    QVERIFY(EmojiStoreCatalog::catalogPackFromJson(objectOf(R"({"id":"p","name":"n","sticker_files":"a.json"})")) == std::nullopt);
    const auto builtIn = EmojiStoreCatalog::catalogPackFromJson(objectOf(R"({"id":"p","name":"n","sticker_files":["a.json"],"is_built_in":true})"));
    QVERIFY(builtIn && builtIn->isBuiltIn);

    QStringList files = numbered(QStringLiteral("f"), 501);
    // The surplus is one file, f500. Optional texts are left empty here and do not cost the pack
    // its place.
    StickerPack big{QStringLiteral("big"), QStringLiteral("Big"), {}, {}, {}, files, false};
    QCOMPARE(EmojiStoreLimits::catalogPack(big)->stickerFiles.size(), 500);
}

void TestEmojiStoreRecords::catalogFileNamesArePlainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");

    QTest::newRow("plain") << " joy.json " << "joy.json";
    // A name with a separator is refused whole and not shortened to its last part, so "../x.json"
    // gives an empty text and not "x.json".
    QTest::newRow("parent") << "../x.json" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslash") << "..\\x.json" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    // Two dots are refused as a whole name or as a path step, but are ordinary characters inside a
    // longer name.
    QTest::newRow("dots inside a name") << "a..b.json" << "a..b.json";
}

void TestEmojiStoreRecords::catalogFileNamesArePlainNames()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QCOMPARE(EmojiStoreLimits::catalogFileName(name), kept);

    // In a pack: a bad sticker file is dropped, a bad preview falls back to the first file.
    StickerPack pack{QStringLiteral("p"), QStringLiteral("n"), {}, {}, name, {name, QStringLiteral("ok.json")}, false};
    // The name under test is used as preview and as first sticker file at once. The second file,
    // ok.json, keeps the pack usable when the first is dropped.
    const std::optional<StickerPack> read = EmojiStoreLimits::catalogPack(pack);
    QVERIFY(read);
    // For "../x.json" this gives just ok.json, while " joy.json " gives joy.json followed by
    // ok.json.
    const QStringList files = kept.isEmpty() ? QStringList{"ok.json"} : QStringList{kept, "ok.json"};
    QCOMPARE(read->stickerFiles, files);
    QCOMPARE(read->previewFile, kept.isEmpty() ? QStringLiteral("ok.json") : kept);
}

void TestEmojiStoreRecords::builtInPacks()
{
    const QList<StickerPack> &packs = builtInStickerPacks();
    QCOMPARE(packs.size(), 5);
    QStringList ids;
    QList<qsizetype> counts;
    for (const StickerPack &pack : packs) {
        ids.append(pack.id);
        counts.append(pack.stickerFiles.size());
        QVERIFY(pack.isBuiltIn);
        QVERIFY(pack.stickerFiles.contains(pack.previewFile));
        // The built-in packs must pass the limits for server packs unchanged, so a name too long
        // or a repeated file added to them would show up here.
        QCOMPARE(EmojiStoreLimits::catalogPack(pack), std::optional<StickerPack>(pack)); // within every bound
    }
    QCOMPARE(ids, (QStringList{"animated_faces", "animated_animals", "animated_nature", "animated_gestures", "animated_symbols"}));
    // The counts follow the order of the ids above, so adding a sticker to a pack means changing
    // its number here.
    QCOMPARE(counts, (QList<qsizetype>{48, 22, 5, 17, 18}));
    QCOMPARE(packs[0].name, QStringLiteral("动态笑脸"));
    // The heart is written with escapes so that the variation selector after it, which cannot be
    // seen in an editor, stays part of the expected text.
    QCOMPARE(packs[4].previewEmoji, QString::fromUtf8("\u2764\uFE0F"));
    QCOMPARE(packs[1].previewEmoji, QString::fromUtf8("🐱"));
    QCOMPARE(packs[0].stickerFiles.last(), QStringLiteral("exploding_head.json"));
    QCOMPARE(packs[4].previewPath(), EmojiAnimations::getPath(QStringLiteral("heart.json")));
}

// The main function made here creates no GUI application. The moc output is included after it
// because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestEmojiStoreRecords)
#include "tst_emoji_store_records.moc"
