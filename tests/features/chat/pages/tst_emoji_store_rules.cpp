/*
 * Checks the store page's list rules as plain functions, without a screen or a server: which packs
 * are listed, where a moved row lands and which ids are then stored. The tests build small
 * catalogues with pack(), run one rule on them and compare the resulting ids, mostly from tables
 * of rows. Positions are the thing to watch: a new position is counted while the moved row is
 * still in the list, so moving down lands one row higher than the number says.
 */
#include <QtTest>

#include "features/chat/pages/emoji_store_page/emoji_store_rules.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/emoji_store_service.h"
#include "support/heap_text.h"
#include "support/scoped_env.h"

using namespace lanmere;
using namespace lanmere::testing;
namespace rules = lanmere::emoji_store_rules;

namespace {

// Fills only the fields these rules look at; a test that needs just ids can leave out the name and
// description.
StickerPack pack(const char *id, const char *name = "", const char *description = "")
{
    StickerPack made;
    made.id = heapText(id);
    made.name = heapText(name);
    made.description = heapText(description);
    return made;
}

QStringList idsOf(const QList<StickerPack> &packs)
{
    QStringList ids;
    for (const StickerPack &one : packs)
        ids.append(one.id);
    return ids;
}

} // namespace

// The store page's rules on their own: which packs show, where a dragged row lands and what
// the stored order becomes, and which pictures a custom emoji may show.
class TestEmojiStoreRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installedPacksFollowTheStoredOrder();
    void searchMatchesNameOrDescription_data();
    void searchMatchesNameOrDescription();
    void draggedRowLands_data();
    void draggedRowLands();
    void hiddenIdsFollowTheShownOnes_data();
    void hiddenIdsFollowTheShownOnes();
};

void TestEmojiStoreRules::installedPacksFollowTheStoredOrder()
{
    const QList<StickerPack> catalog{pack("a"), pack("b"), pack("c")};
    // The result follows the stored ids, c before a, and not the catalogue's order; an id the
    // catalogue lacks is skipped.
    QCOMPARE(idsOf(installedPacks({"c", "gone", "a"}, catalog)), (QStringList{"c", "a"}));
    QVERIFY(installedPacks({}, catalog).isEmpty());
}

void TestEmojiStoreRules::searchMatchesNameOrDescription_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("empty lists all") << "" << QStringList{"cats", "dogs", "hearts"};
    QTest::newRow("spaces list all") << "   " << QStringList{"cats", "dogs", "hearts"};
    // Trimmed to "CaT" and compared without regard to case, so it finds "Cats".
    QTest::newRow("name, any case, trimmed") << "  CaT " << QStringList{"cats"};
    // Here the capitals are on the pack's side: its description says "LOYAL friends".
    QTest::newRow("description") << "loyal" << QStringList{"dogs"};
    QTest::newRow("chinese") << "爱心" << QStringList{"hearts"};
    QTest::newRow("nothing") << "zebra" << QStringList{};
}

void TestEmojiStoreRules::searchMatchesNameOrDescription()
{
    QFETCH(QString, query);
    QFETCH(QStringList, listed);
    const QList<StickerPack> catalog{pack("cats", "Cats", "Purring"), pack("dogs", "Dogs", "LOYAL friends"),
                                     pack("hearts", "动态爱心", "love")};
    QCOMPARE(idsOf(rules::matchingPacks(catalog, query)), listed);
}

void TestEmojiStoreRules::draggedRowLands_data()
{
    QTest::addColumn<int>("oldPosition");
    QTest::addColumn<int>("newPosition"); // counted before the row was taken out
    QTest::addColumn<QString>("order");
    // Position 3 lies behind the last row. Once a is taken out, everything after it moves up by
    // one, so it lands at row 2.
    QTest::newRow("first below the last") << 0 << 3 << "bca";
    QTest::newRow("first below the second") << 0 << 2 << "bac";
    QTest::newRow("last to the top") << 2 << 0 << "cab";
    QTest::newRow("onto itself") << 1 << 1 << "abc";
    // Positions 1 and 2 both mean row 1's own place, the gap just above it and the one just below.
    QTest::newRow("just below itself") << 1 << 2 << "abc";
    // With three rows, 3 is valid as a new position, meaning the end, but not as an old one. Out
    // of range, the list comes back unchanged.
    QTest::newRow("old out of range") << 3 << 0 << "abc";
    QTest::newRow("new out of range") << 0 << 4 << "abc";
}

void TestEmojiStoreRules::draggedRowLands()
{
    QFETCH(int, oldPosition);
    QFETCH(int, newPosition);
    QFETCH(QString, order);
    const QList<QChar> moved = rules::reordered(QList<QChar>{u'a', u'b', u'c'}, oldPosition, newPosition);
    QCOMPARE(QString(moved.constData(), moved.size()), order);
    // A row dragged to end at row `to` is dropped at the position that lands it there.
    for (int from = 0; from < 3; ++from) {
        // Covers all nine pairs of rows. Going from 0 to 2 needs drop position 3, as taking row 0
        // out brings it back to 2; going from 2 to 0 needs 0.
        for (int to = 0; to < 3; ++to)
            QCOMPARE(rules::landingPosition(from, rules::dropPosition(from, to)), to);
    }
}

void TestEmojiStoreRules::hiddenIdsFollowTheShownOnes_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("none hidden") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "a"};
    // The hidden ids are gathered behind the shown ones and keep their own order, x before y.
    QTest::newRow("hidden between") << QStringList{"a", "x", "b", "y", "c"} << QStringList{"b", "c", "a", "x", "y"};
    QTest::newRow("hidden first") << QStringList{"x", "a", "b", "c"} << QStringList{"b", "c", "a", "x"};
}

void TestEmojiStoreRules::hiddenIdsFollowTheShownOnes()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, saved);
    const QList<StickerPack> catalog{pack("a"), pack("b"), pack("c")};
    const QList<StickerPack> shown = installedPacks(stored, catalog);
    // The positions count shown rows, not stored ids. With a, x, b, y, c stored, 3 still means
    // below the last of the three shown packs, so each row of the table moves a behind c.
    QCOMPARE(rules::reorderedInstalledIds(stored, shown, 0, 3), saved);
}

QTEST_MAIN(TestEmojiStoreRules)
#include "tst_emoji_store_rules.moc"
