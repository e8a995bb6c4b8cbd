/*
 * Checks the message settings notifier over preferences held in memory. Stored values are read
 * when a notifier is made, each flag is set through one common setter that takes a pointer to the
 * field, and the font size has a setter of its own. A second notifier over the same preferences
 * shows what a later start would see.
 */
#include <QtTest>

#include "features/settings/providers/message_settings_notifier.h"
#include "support/in_memory_preferences.h"

using namespace lanmere;
using namespace lanmere::testing;

using Flag = MessageSettingsNotifier::Flag;
// Lets a pointer to a bool field travel through the test table, where addColumn and QFETCH need a
// registered type.
Q_DECLARE_METATYPE(Flag)

// The message settings: read when created, each setter changing and storing its one field.
class TestMessageSettingsNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startReadsTheStoredValues();
    void eachSetterStoresItsKey_data();
    void eachSetterStoresItsKey();
    void aFailedWriteKeepsTheValueForThisRun();
};

void TestMessageSettingsNotifier::startReadsTheStoredValues()
{
    InMemoryPreferences preferences;
    // With nothing stored, the state equals a default-constructed MessageSettings. The next two
    // checks pin down some of those defaults.
    QCOMPARE(MessageSettingsNotifier(preferences).state(), MessageSettings());
    QCOMPARE(MessageSettings().fontSize, 16.0);
    QVERIFY(MessageSettings().showPreview && MessageSettings().autoPlayGif && !MessageSettings().autoDownloadVideos);

    preferences.setBool(QStringLiteral("msg_auto_download_videos"), true);
    preferences.setBool(QStringLiteral("msg_show_link_preview"), false);
    preferences.setDouble(QStringLiteral("msg_font_size"), 22.0);
    // A value of another type than the key's counts as absent.
    preferences.setString(QStringLiteral("msg_show_preview"), QStringLiteral("false"));
    MessageSettings expected;
    expected.autoDownloadVideos = true;
    expected.showLinkPreview = false;
    expected.fontSize = 22.0;
    QCOMPARE(MessageSettingsNotifier(preferences).state(), expected);
}

void TestMessageSettingsNotifier::eachSetterStoresItsKey_data()
{
    QTest::addColumn<Flag>("flag");
    QTest::addColumn<QString>("key");
    // Each row ties a field to its key, so a setter that stored under a neighbour's key would fail
    // here.
    QTest::newRow("preview") << &MessageSettings::showPreview << "msg_show_preview";
    QTest::newRow("link preview") << &MessageSettings::showLinkPreview << "msg_show_link_preview";
    QTest::newRow("images") << &MessageSettings::autoDownloadImages << "msg_auto_download_images";
    QTest::newRow("videos") << &MessageSettings::autoDownloadVideos << "msg_auto_download_videos";
    QTest::newRow("gif") << &MessageSettings::autoPlayGif << "msg_auto_play_gif";
}

void TestMessageSettingsNotifier::eachSetterStoresItsKey()
{
    QFETCH(Flag, flag);
    QFETCH(QString, key);
    InMemoryPreferences preferences;
    MessageSettingsNotifier notifier(preferences);
    // The opposite of the default, so the call is a real change for every row: showPreview goes
    // from true to false, autoDownloadVideos from false to true.
    const bool flipped = !(MessageSettings().*flag);
    QSignalSpy changes(&notifier, &NotifierBase::stateChanged);
    notifier.setFlag(flag, flipped);
    QCOMPARE(changes.size(), 1);
    MessageSettings expected;
    expected.*flag = flipped;
    // Compares the whole state, which also shows that no other field moved.
    QCOMPARE(notifier.state(), expected);
    // The list holds one entry, so there was a single write and it went to this key.
    QCOMPARE(preferences.writtenKeys, QStringList{key});
    QCOMPARE(preferences.getBool(key), std::optional<bool>(flipped));
    QCOMPARE(MessageSettingsNotifier(preferences).state(), expected);
}

void TestMessageSettingsNotifier::aFailedWriteKeepsTheValueForThisRun()
{
    InMemoryPreferences preferences;
    preferences.failWrites = true;
    MessageSettingsNotifier notifier(preferences);
    // Announced before the write that causes it. The test fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("msg_font_size.*could not be stored"));
    notifier.setFontSize(20);
    QCOMPARE(notifier.state().fontSize, 20.0);
    // Nothing reached the preferences, so a new notifier is back at the default of 16 while the
    // first one keeps 20.
    QCOMPARE(MessageSettingsNotifier(preferences).state().fontSize, 16.0);
}

QTEST_GUILESS_MAIN(TestMessageSettingsNotifier)
#include "tst_message_settings_notifier.moc"
