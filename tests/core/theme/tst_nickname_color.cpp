/*
 * Exercises the two ways of reading a comma-separated value, which differ when a kind of token is
 * repeated: the background, name colour and index functions take the first one, readChoice() takes
 * the last. They also differ on a missing token, an empty result for the former and index 0 for
 * the latter. The value write() produces has one token of each kind, so both ways agree on it.
 */
#include <QtTest>

#include "core/theme/nickname_color.h"
#include "support/argb_list.h"

using namespace lanmere;
using namespace lanmere::nickname_color;
using lanmere::testing::argbOf;

// The "nickname_color" value: how other users' values are read, how the user's own choice is
// read back by the personalization page, and what it writes.
class TestNicknameColor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readersTakeTheFirstTokenOfAKind_data();
    void readersTakeTheFirstTokenOfAKind();
    void ownChoiceTakesTheLastTokenOfAKind_data();
    void ownChoiceTakesTheLastTokenOfAKind();
    void writtenChoiceReadsBackTheSame();
};

void TestNicknameColor::readersTakeTheFirstTokenOfAKind_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<quint32>>("background");
    QTest::addColumn<QList<quint32>>("name");
    const QList<quint32> none;
    QTest::newRow("both") << "bg:2,name:5" << QList<quint32>{0xFFFFB347, 0xFFFF8008} << QList<quint32>{0xFF50B6C5};
    QTest::newRow("gradient name only") << "name:12" << none << QList<quint32>{0xFF50B6C5, 0xFF5B9EE1};
    // 9 is cut to the last background, index 7, and -4 is raised to name index 0.
    QTest::newRow("clamped both ways") << "bg:9,name:-4" << QList<quint32>{0xFF8E9AAF, 0xFF5C6B7A}
                                       << QList<quint32>{0xFF3390EC};
    // A token whose rest is no number still counts as present and reads as index 0, which is not
    // the same as having no token.
    QTest::newRow("unreadable rests") << "bg:x,name:" << QList<quint32>{0xFF5B9EE1, 0xFF2575BC}
                                      << QList<quint32>{0xFF3390EC};
    QTest::newRow("first name token wins") << "name:3,name:6" << none << QList<quint32>{0xFFE05656};
    // The value is split at the comma without trimming, so the second token starts with a space
    // and does not match its prefix.
    QTest::newRow("untrimmed token") << "bg:1, name:6" << QList<quint32>{0xFF43C6AC, 0xFF1D976C} << none;
    QTest::newRow("case-sensitive prefix") << "BG:1,Name:2" << none << none;
    // A number too large to parse counts as unreadable and gives index 0, the colour that -4 gives
    // above; it is not clamped to the last index.
    QTest::newRow("an index beyond any integer") << "name:99999999999999999999" << none << QList<quint32>{0xFF3390EC};
    QTest::newRow("a colour code") << "#FF0000" << none << none;
    QTest::newRow("empty") << "" << none << none;
}

void TestNicknameColor::readersTakeTheFirstTokenOfAKind()
{
    QFETCH(QString, value);
    QFETCH(QList<quint32>, background);
    QFETCH(QList<quint32>, name);
    QCOMPARE(argbOf(getBackground(value)), background);
    QCOMPARE(argbOf(getNameColor(value)), name);
    // The index has to be absent exactly when there are no colours, so that index 0 is never
    // mistaken for "nothing chosen".
    QCOMPARE(backgroundIndex(value).has_value(), !background.isEmpty());
    QCOMPARE(nameIndex(value).has_value(), !name.isEmpty());
}

void TestNicknameColor::ownChoiceTakesTheLastTokenOfAKind_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("name");
    QTest::newRow("both") << "bg:5,name:9" << 5 << 9;
    QTest::newRow("last name wins, background clamped") << "name:2,bg:12,name:4" << 7 << 4;
    QTest::newRow("negative background") << "bg:-3" << 0 << 0;
    // The later token replaces the 6 even though it cannot be read, so the result is 0 and not the
    // last readable value.
    QTest::newRow("unreadable later token resets") << "name:6,name:x" << 0 << 0;
    QTest::newRow("untrimmed token ignored") << "bg:3, name:6" << 3 << 0;
    QTest::newRow("nothing stored") << "" << 0 << 0;
}

void TestNicknameColor::ownChoiceTakesTheLastTokenOfAKind()
{
    QFETCH(QString, value);
    QFETCH(int, background);
    QFETCH(int, name);
    const Choice choice = readChoice(value);
    QCOMPARE(choice.background, background);
    QCOMPARE(choice.name, name);
}

void TestNicknameColor::writtenChoiceReadsBackTheSame()
{
    QCOMPARE(write({3, 12}), QStringLiteral("bg:3,name:12"));
    QCOMPARE(write({0, 0}), QStringLiteral("bg:0,name:0"));
    for (int background = 0; background < kBackgroundCount; ++background) {
        for (int name = 0; name < kNameCount; ++name) {
            const QString value = write({background, name});
            // Tries each pair of valid indices. Choice is compared as a whole, then the
            // first-token readers have to return the same two numbers, with no clamping inside the
            // range.
            QCOMPARE(readChoice(value), (Choice{background, name}));
            QCOMPARE(backgroundIndex(value), std::optional<int>(background));
            QCOMPARE(nameIndex(value), std::optional<int>(name));
        }
    }
}

QTEST_GUILESS_MAIN(TestNicknameColor)
#include "tst_nickname_color.moc"
