/*
 * Checks that QSettingsPreferences keeps typed values in an INI file so that they come back
 * unchanged, and that its return values tell whether a write reached the disk. Tests write through
 * one instance and then call reopen(), which reads a copy of the file through a second instance.
 * Entries carry a type tag, such as i: or s: in the damaged file, and reading with another type or
 * finding an unparsable value gives nullopt. init() gives each test an empty folder of its own.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "core/platform/qsettings_preferences.h"

using lanmere::QSettingsPreferences;

class TestPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void typedValuesSurviveARestart();
    void readingWithAnotherTypeGivesNothing();
    void oddKeysStaySingleDistinctEntries();
    void removeAndClearReachTheDisk();
    void malformedEntriesReadAsAbsent();
    void failedWriteIsReported();
    void unchangedValueIsNotWrittenAgain();

private:
    // Opens what is on disk now, as a restarted client would: a copy under a new name, so
    // nothing cached in this process for the original file can answer instead of the disk.
    std::unique_ptr<QSettingsPreferences> reopen(const QSettingsPreferences &preferences);

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_copies = 0;
};

void TestPreferences::init()
{
    // Assigning the new folder destroys the previous one, and its files with it, so no test sees
    // what another wrote.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<QSettingsPreferences> TestPreferences::reopen(const QSettingsPreferences &preferences)
{
    // QFile::copy() refuses to overwrite, so each copy takes the next number: restart-1.ini, then
    // restart-2.ini. The count runs on across tests.
    const QString copy = m_dir->filePath(QStringLiteral("restart-%1.ini").arg(++m_copies));
    // Null also covers the case that no file exists yet, so checking the pointer shows that
    // something was written at all.
    if (!QFile::copy(preferences.filePath(), copy))
        return nullptr;
    return std::make_unique<QSettingsPreferences>(copy);
}

void TestPreferences::typedValuesSurviveARestart()
{
    QSettingsPreferences preferences(m_dir->filePath(QStringLiteral("preferences.ini")));
    // Gathers what an INI file could misread: outer spaces, quotes, comma, semicolon, equals sign,
    // a line break followed by a section header, a backslash, and @Variant(, which QSettings uses
    // for its own encoded values. The last characters are outside ASCII.
    const QString awkward = QStringLiteral("  \"quoted\", comma; semi=colon\n[section]\t@Variant(x) \\ 中文 ✓ ");
    // With a comma inside an item, an empty item and one that looks like JSON, a list joined by a
    // simple separator would not come back as the same four items.
    const QStringList list{QStringLiteral("a, b"), QString(), QStringLiteral("[\"json\"]"), awkward};
    constexpr qint64 intMin = std::numeric_limits<qint64>::min();
    constexpr qint64 intMax = std::numeric_limits<qint64>::max();

    QVERIFY(preferences.setString(QStringLiteral("text"), awkward));
    // An empty text is a stored value: it must come back as present and empty, unlike
    // never_written, which gives nullopt.
    QVERIFY(preferences.setString(QStringLiteral("empty_text"), QString()));
    // QSettings itself writes this text for an invalid variant, so a plain string that happens to
    // read the same must not be taken for one.
    QVERIFY(preferences.setString(QStringLiteral("at_text"), QStringLiteral("@Invalid()")));
    QVERIFY(preferences.setInt(QStringLiteral("int_min"), intMin));
    // The largest value would be rounded if it passed through a double on the way to or from the
    // file.
    QVERIFY(preferences.setInt(QStringLiteral("int_max"), intMax));
    QVERIFY(preferences.setBool(QStringLiteral("yes"), true));
    QVERIFY(preferences.setBool(QStringLiteral("no"), false));
    QVERIFY(preferences.setDouble(QStringLiteral("tenth"), 0.1));
    QVERIFY(preferences.setDouble(QStringLiteral("tiny"), -1234.5e-300));
    QVERIFY(preferences.setDouble(QStringLiteral("infinite"), std::numeric_limits<double>::infinity()));
    QVERIFY(preferences.setStringList(QStringLiteral("list"), list));
    QVERIFY(preferences.setStringList(QStringLiteral("one_item"), {QStringLiteral("only")}));
    QVERIFY(preferences.setStringList(QStringLiteral("no_items"), {}));
    QVERIFY(preferences.setString(QStringLiteral("replaced"), QStringLiteral("old")));
    // Writing the key with another type replaces the entry: afterwards the int reads 7 and the
    // string read gives nullopt.
    QVERIFY(preferences.setInt(QStringLiteral("replaced"), 7));

    // The first instance is still open: whatever the restart reads is already on disk.
    const auto restarted = reopen(preferences);
    QVERIFY(restarted);
    QCOMPARE(restarted->getString(QStringLiteral("text")), awkward);
    QCOMPARE(restarted->getString(QStringLiteral("empty_text")), QString());
    QCOMPARE(restarted->getString(QStringLiteral("at_text")), QStringLiteral("@Invalid()"));
    QCOMPARE(restarted->getInt(QStringLiteral("int_min")), intMin);
    QCOMPARE(restarted->getInt(QStringLiteral("int_max")), intMax);
    QCOMPARE(restarted->getBool(QStringLiteral("yes")), true);
    QCOMPARE(restarted->getBool(QStringLiteral("no")), false);
    QCOMPARE(restarted->getDouble(QStringLiteral("tenth")), 0.1);
    QCOMPARE(restarted->getDouble(QStringLiteral("tiny")), -1234.5e-300);
    // value_or(0) makes a missing entry fail here too, since 0 is not infinite.
    QVERIFY(std::isinf(restarted->getDouble(QStringLiteral("infinite")).value_or(0)));
    QCOMPARE(restarted->getStringList(QStringLiteral("list")), list);
    QCOMPARE(restarted->getStringList(QStringLiteral("one_item")), QStringList{QStringLiteral("only")});
    QCOMPARE(restarted->getStringList(QStringLiteral("no_items")), QStringList());
    QCOMPARE(restarted->getInt(QStringLiteral("replaced")), 7);
    QCOMPARE(restarted->getString(QStringLiteral("replaced")), std::nullopt);
    QCOMPARE(restarted->getString(QStringLiteral("never_written")), std::nullopt);
    QVERIFY(!restarted->contains(QStringLiteral("never_written")));
}

void TestPreferences::readingWithAnotherTypeGivesNothing()
{
    QSettingsPreferences preferences(m_dir->filePath(QStringLiteral("preferences.ini")));
    // The values are picked to look convertible: the text 5 as an int, the int 1 as a bool or a
    // double. The type they were stored with decides, not what their text could be turned into.
    QVERIFY(preferences.setString(QStringLiteral("s"), QStringLiteral("5")));
    QVERIFY(preferences.setInt(QStringLiteral("i"), 1));
    QVERIFY(preferences.setBool(QStringLiteral("b"), true));
    QVERIFY(preferences.setDouble(QStringLiteral("d"), 1.0));
    QVERIFY(preferences.setStringList(QStringLiteral("l"), {QStringLiteral("true")}));

    QCOMPARE(preferences.getInt(QStringLiteral("s")), std::nullopt);
    QCOMPARE(preferences.getStringList(QStringLiteral("s")), std::nullopt);
    QCOMPARE(preferences.getString(QStringLiteral("i")), std::nullopt);
    QCOMPARE(preferences.getBool(QStringLiteral("i")), std::nullopt);
    QCOMPARE(preferences.getDouble(QStringLiteral("i")), std::nullopt);
    QCOMPARE(preferences.getInt(QStringLiteral("b")), std::nullopt);
    QCOMPARE(preferences.getInt(QStringLiteral("d")), std::nullopt);
    QCOMPARE(preferences.getString(QStringLiteral("l")), std::nullopt);
    QCOMPARE(preferences.getBool(QStringLiteral("l")), std::nullopt);
    // contains() looks at the key alone, so it is true even where a typed read gives nullopt.
    QVERIFY(preferences.contains(QStringLiteral("l")));
}

void TestPreferences::oddKeysStaySingleDistinctEntries()
{
    // QSettings treats slashes as group separators and drops leading, trailing and doubled ones,
    // and General is the name of its default section. %2F is the percent form of a slash, so an
    // escape that left % alone would confuse it with a real one. Keys that differ only in case
    // must stay apart, and deleted_messages_a is also the first part of two other keys.
    const QStringList keys{
        QStringLiteral("deleted_messages_a/b"),
        QStringLiteral("deleted_messages_a\\b"),
        QStringLiteral("deleted_messages_a"),
        QStringLiteral("/leading"),
        QStringLiteral("trailing/"),
        QStringLiteral("double//slash"),
        QStringLiteral("%2F"),
        QStringLiteral("%2f"),
        QStringLiteral("Case"),
        QStringLiteral("case"),
        QStringLiteral("CASE"),
        QStringLiteral("General"),
        QStringLiteral("[General]"),
        QStringLiteral("a=b;c#d"),
        QStringLiteral(" spaced "),
        QStringLiteral("聊天_中文"),
        QStringLiteral("tab\tnew\nline"),
        QStringLiteral("~tilde"),
    };
    QSettingsPreferences preferences(m_dir->filePath(QStringLiteral("preferences.ini")));
    // Each key stores its own index, so if two keys fell together the later write would win and
    // the earlier one would read back the wrong number.
    for (qsizetype i = 0; i < keys.size(); ++i)
        QVERIFY2(preferences.setInt(keys[i], i), qPrintable(keys[i]));

    const auto restarted = reopen(preferences);
    QVERIFY(restarted);
    QStringList stored = restarted->keys();
    // Both lists are sorted because the order in which keys() returns them is not part of the
    // check.
    stored.sort();
    QStringList expected = keys;
    expected.sort();
    QCOMPARE(stored, expected);
    for (qsizetype i = 0; i < keys.size(); ++i)
        QCOMPARE(restarted->getInt(keys[i]), qint64(i));

    // One flat section: no key became a group of its own.
    QFile file(preferences.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Counts lines after the first that open with a bracket. With [General] at the very start the
    // count must be 0; a key such as [General] written without escaping would begin a line that
    // way and raise it.
    QCOMPARE(text.count("\n["), text.startsWith('[') ? 0 : 1);
    QVERIFY(text.startsWith("[General]\n"));

    // An empty key is refused: the write returns false and no entry appears.
    QVERIFY(!preferences.setInt(QString(), 1));
    QVERIFY(!preferences.contains(QString()));
}

void TestPreferences::removeAndClearReachTheDisk()
{
    QSettingsPreferences preferences(m_dir->filePath(QStringLiteral("preferences.ini")));
    QVERIFY(preferences.setString(QStringLiteral("keep"), QStringLiteral("k")));
    QVERIFY(preferences.setString(QStringLiteral("drop/me"), QStringLiteral("d")));
    // Removal has to handle a slash in the key just as writing does. Removing a key that was never
    // stored counts as success.
    QVERIFY(preferences.remove(QStringLiteral("drop/me")));
    QVERIFY(preferences.remove(QStringLiteral("never_there")));

    auto restarted = reopen(preferences);
    QVERIFY(restarted);
    QCOMPARE(restarted->keys(), QStringList{QStringLiteral("keep")});
    QVERIFY(!restarted->contains(QStringLiteral("drop/me")));

    QVERIFY(preferences.clear());
    QVERIFY(preferences.keys().isEmpty());
    // reopen() needs a file to copy, so this also requires that clear() leaves an emptied file
    // behind rather than none.
    restarted = reopen(preferences);
    QVERIFY(restarted);
    QVERIFY(restarted->keys().isEmpty());
}

void TestPreferences::malformedEntriesReadAsAbsent()
{
    // A file damaged or edited by hand.
    const QString path = m_dir->filePath(QStringLiteral("damaged.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Entries take the stored form of tag, colon and value. The overflowing int lies beyond the
    // qint64 maximum of 9223372036854775807. Of the lists, the first is valid JSON but holds
    // numbers instead of strings, the second lacks its closing bracket, and the third is an
    // object, not an array.
    file.write("[General]\n"
               "int_text=i:abc\n"
               "int_overflow=i:99999999999999999999\n"
               "bool_word=b:yes\n"
               "double_empty=d:\n"
               "list_numbers=\"l:[1,2]\"\n"
               "list_broken=\"l:[\\\"a\\\"\"\n"
               "list_object=\"l:{}\"\n"
               "untagged=plain\n"
               "unknown_tag=x:1\n"
               "good=s:fine\n"
               "broken line without equals\n");
    // Closing flushes the text to disk before the preferences open the same path.
    file.close();

    QSettingsPreferences preferences(path);
    QCOMPARE(preferences.getInt(QStringLiteral("int_text")), std::nullopt);
    QCOMPARE(preferences.getInt(QStringLiteral("int_overflow")), std::nullopt);
    QCOMPARE(preferences.getBool(QStringLiteral("bool_word")), std::nullopt);
    QCOMPARE(preferences.getDouble(QStringLiteral("double_empty")), std::nullopt);
    QCOMPARE(preferences.getStringList(QStringLiteral("list_numbers")), std::nullopt);
    QCOMPARE(preferences.getStringList(QStringLiteral("list_broken")), std::nullopt);
    QCOMPARE(preferences.getStringList(QStringLiteral("list_object")), std::nullopt);
    QCOMPARE(preferences.getString(QStringLiteral("untagged")), std::nullopt);
    QCOMPARE(preferences.getString(QStringLiteral("unknown_tag")), std::nullopt);
    // The sound entry is still readable, so damage costs only the entries it touches.
    QCOMPARE(preferences.getString(QStringLiteral("good")), QStringLiteral("fine"));

    // Writing over a damaged entry repairs it, and the damage does not block writes.
    QVERIFY(preferences.setInt(QStringLiteral("int_text"), 3));
    QVERIFY(preferences.setBool(QStringLiteral("later"), true));
    const auto restarted = reopen(preferences);
    QVERIFY(restarted);
    QCOMPARE(restarted->getInt(QStringLiteral("int_text")), 3);
    QCOMPARE(restarted->getBool(QStringLiteral("later")), true);
    // The rewrite of the file carries over entries that were not set again.
    QCOMPARE(restarted->getString(QStringLiteral("good")), QStringLiteral("fine"));
}

void TestPreferences::failedWriteIsReported()
{
    // The folder that should hold the file is a plain file, so nothing can be written.
    const QString blocker = m_dir->filePath(QStringLiteral("not_a_folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QSettingsPreferences preferences(blocker + QStringLiteral("/preferences.ini"));
    QVERIFY(!preferences.setString(QStringLiteral("first"), QStringLiteral("1")));
    QVERIFY(!preferences.setString(QStringLiteral("second"), QStringLiteral("2")));
    // The removal is reported as failed too, yet it takes effect in memory, which is why the key
    // is still absent after the later successful write.
    QVERIFY(!preferences.remove(QStringLiteral("first")));
    // A failed write still changes what this instance answers; only the return value tells that it
    // has not reached the disk.
    QCOMPARE(preferences.getString(QStringLiteral("second")), QStringLiteral("2"));
    // Held in memory only: the same value again is still a failed write, not one already done.
    QVERIFY(!preferences.setString(QStringLiteral("second"), QStringLiteral("2")));

    // Once the folder can be made, the next write succeeds and takes the missed ones along.
    QVERIFY(QFile::remove(blocker));
    // The blocking file gives way to a folder of the same name, so the path the preferences were
    // built with becomes writable without a new instance.
    QVERIFY(QDir().mkpath(blocker));
    QVERIFY(preferences.setString(QStringLiteral("third"), QStringLiteral("3")));
    const auto restarted = reopen(preferences);
    QVERIFY(restarted);
    QCOMPARE(restarted->getString(QStringLiteral("first")), std::nullopt);
    QCOMPARE(restarted->getString(QStringLiteral("second")), QStringLiteral("2"));
    QCOMPARE(restarted->getString(QStringLiteral("third")), QStringLiteral("3"));
}

namespace {
// Each write replaces the file, so a new inode tells that one happened.
ino_t inodeOf(const QString &path)
{
    struct stat status {};
    // 0 stands for a file that is missing or cannot be examined. The test rules it out for the
    // first write, since two failed lookups would otherwise compare as equal.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}
} // namespace

void TestPreferences::unchangedValueIsNotWrittenAgain()
{
    const QString path = m_dir->filePath(QStringLiteral("preferences.ini"));
    QSettingsPreferences preferences(path);
    QVERIFY(preferences.setDouble(QStringLiteral("window_width"), 1200));
    const ino_t written = inodeOf(path);
    QVERIFY(written != 0);
    QVERIFY(preferences.setDouble(QStringLiteral("window_width"), 1200));
    // The repeated set returned true although the file was left alone: success means that the
    // value is on disk, not that a write took place.
    QCOMPARE(inodeOf(path), written);
    QVERIFY(preferences.setDouble(QStringLiteral("window_width"), 1300));
    // A different value does replace the file, which also proves that the inode reacts to a write
    // and that the equality above means something.
    QVERIFY(inodeOf(path) != written);
    QCOMPARE(reopen(preferences)->getDouble(QStringLiteral("window_width")), 1300.0);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
