/*
 * Checks the table of animated emoji, the exact lookup in it, and the cutting of a text into runs
 * for display. The lookup takes a whole string, variation selector included, while split works
 * through a text one code point at a time, so the two treat the same heart differently.
 */
#include <QSet>
#include <QtTest>

#include "core/constants/emoji_animations.h"
#include "shared/widgets/animated_emoji_text.h"
#include "support/heap_text.h"

using namespace lanmere;
using testing::heapText;
using Kind = AnimatedEmojiText::Kind;
using Run = AnimatedEmojiText::Run;

// Needed for the runs column of split_data, which Qt Test stores through the meta-type system.
Q_DECLARE_METATYPE(QList<Run>)

// The table of animated emoji and how a text is cut into plain, animated and emoji runs.
class TestEmojiAnimations : public QObject
{
    Q_OBJECT
private slots:
    void tableHoldsEachEmojiAndFileOnce();
    void findByEmojiMatchesExactly_data();
    void findByEmojiMatchesExactly();
    void split_data();
    void split();
};

void TestEmojiAnimations::tableHoldsEachEmojiAndFileOnce()
{
    const QList<AnimatedEmoji> &rows = EmojiAnimations::table();
    QCOMPARE(rows.size(), 117);
    // Sets drop duplicates, so a size equal to the number of rows proves that no emoji and no file
    // occurs twice.
    QSet<QString> emoji;
    QSet<QString> files;
    int perCategory[7] = {};
    for (const AnimatedEmoji &row : rows) {
        emoji.insert(row.emoji);
        files.insert(row.file);
        QVERIFY(row.file.endsWith(u".json"));
        ++perCategory[int(row.category)];
    }
    QCOMPARE(emoji.size(), 117);
    QCOMPARE(files.size(), 117);
    QCOMPARE(EmojiAnimations::emojiToFile().size(), 117);
    // Indexed by the numeric value of EmojiCategory, so reordering that enum shifts these counts.
    // They add up to the 117 rows: 48 + 22 + 5 + 3 + 4 + 17 + 18.
    const int expected[7] = {48, 22, 5, 3, 4, 17, 18};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(perCategory[i], expected[i]);
    QCOMPARE(rows.first().path(), QStringLiteral("assets/emoji/lottie/joy.json"));
    QCOMPARE(rows.last().file, QStringLiteral("poop.json"));
    QCOMPARE(emojiCategoryLabel(EmojiCategory::symbols), QStringLiteral("爱心"));
    QCOMPARE(emojiCategoryIcon(EmojiCategory::symbols), QStringLiteral("\u2764\uFE0F"));
    QCOMPARE(emojiCategoryIcon(EmojiCategory::faces), QStringLiteral("😂"));
}

void TestEmojiAnimations::findByEmojiMatchesExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::newRow("heart with selector") << QStringLiteral("\u2764\uFE0F") << QStringLiteral("heart.json");
    // The table holds the heart with U+FE0F, so the bare code point finds nothing.
    QTest::newRow("bare heart") << QStringLiteral("\u2764") << QString();
    QTest::newRow("fire") << QStringLiteral("🔥") << QStringLiteral("fire.json");
    QTest::newRow("pizza") << QStringLiteral("🍕") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestEmojiAnimations::findByEmojiMatchesExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    // Copies the characters into a new string, so the lookup has to compare contents and cannot
    // succeed through a shared buffer.
    const std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(QString(text.constData(), text.size()));
    QCOMPARE(row.has_value(), !file.isEmpty());
    if (row)
        QCOMPARE(row->file, file);
}

void TestEmojiAnimations::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Run>>("runs");
    const QString joy = EmojiAnimations::getPath(QStringLiteral("joy.json"));
    QTest::newRow("empty") << QString() << QList<Run>();
    QTest::newRow("letters, joy, mark")
        << QStringLiteral("hi 😂!")
        << QList<Run>{{Kind::plain, "hi ", {}}, {Kind::animated, "😂", joy}, {Kind::plain, "!", {}}};
    // The selector is not joined to the emoji before it. "a", heart, U+FE0F, "b" gives plain "a",
    // the bare heart as emojiText, and a plain run of the selector with "b". The heart is not
    // animated here, because without its selector it misses the table.
    for (const char *base : {"\u2764", "\u2744", "\u261D", "\u270C"}) {
        const QString emoji = QString::fromUtf8(base);
        QTest::addRow("%s with selector", base)
            << QStringLiteral("a") + emoji + QStringLiteral("\uFE0Fb")
            << QList<Run>{{Kind::plain, "a", {}}, {Kind::emojiText, emoji, {}}, {Kind::plain, "\uFE0Fb", {}}};
    }
    QTest::newRow("fire") << QStringLiteral("🔥")
                          << QList<Run>{{Kind::animated, "🔥", EmojiAnimations::getPath(QStringLiteral("fire.json"))}};
    QTest::newRow("pizza") << QStringLiteral("x🍕") << QList<Run>{{Kind::plain, "x", {}}, {Kind::emojiText, "🍕", {}}};
    // The thumb and the skin tone are two code points, so the thumb is found and animated while
    // the tone becomes a run of its own.
    QTest::newRow("skin tone apart") << QStringLiteral("👍🏽")
                                     << QList<Run>{{Kind::animated, "👍", EmojiAnimations::getPath("thumbs_up.json")},
                                                   {Kind::emojiText, "🏽", {}}};
    // A high surrogate with no low one after it is no emoji. It joins its neighbours in one plain
    // run, and no character is lost.
    QTest::newRow("lone surrogate stays text") << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b")
                                               << QList<Run>{{Kind::plain, QStringLiteral("a") + QChar(0xD83D) + "b", {}}};
}

void TestEmojiAnimations::split()
{
    QFETCH(QString, text);
    QFETCH(QList<Run>, runs);
    QCOMPARE(AnimatedEmojiText::split(QString(text.constData(), text.size())), runs);
}

QTEST_GUILESS_MAIN(TestEmojiAnimations)
#include "tst_emoji_animations.moc"
