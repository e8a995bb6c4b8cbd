/*
 * Drives ChatBackgroundNotifier over preferences kept in a temporary file, and once through the
 * provider container. A notifier loads while it is constructed, so stored values have to be in
 * place before that. Tests then compare state(), the wallpaper to draw, with gradientIndex(),
 * which keeps the stored number even when the drawing falls back or clamps. The setters change the
 * state, write the preferences and emit stateChanged until the notifier is disposed. A restart is
 * played by building a second notifier on the same stored data.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/qsettings_preferences.h"
#include "core/state/provider_container.h"
#include "core/theme/chat_background_notifier.h"
#include "core/theme/theme_provider.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using Stops = QList<quint32>;

namespace {

const QString kType = QStringLiteral("chat_bg_type");
const QString kColor = QStringLiteral("chat_bg_color");
const QString kImage = QStringLiteral("chat_bg_image");
const QString kIndex = QStringLiteral("chat_bg_gradient_index");

// Preferences in a file that outlives the objects reading it, so a test can "restart".
struct Store
{
    // QTemporaryDir deletes the folder when it is destroyed, so a Store is declared before the
    // preferences that use its file.
    QTemporaryDir folder;
    QString file() const { return folder.filePath(QStringLiteral("preferences.ini")); }
};

} // namespace

class TestChatBackground : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheStoredWallpaper_data();
    void loadsTheStoredWallpaper();
    void solidColourSurvivesARestartWithItsAlpha();
    void gradientChoiceIsStoredWithItsIndex();
    void disposedNotifierIgnoresLoadsAndChanges();
    void providerReadsThePlatformPreferences();
};

void TestChatBackground::loadsTheStoredWallpaper_data()
{
    QTest::addColumn<QVariantMap>("stored"); // strings and integers as written
    QTest::addColumn<ChatBackground>("expected");
    QTest::addColumn<qint64>("index");

    const ChatBackground preset10 = ChatBackground::defaultBackground();
    // The rows below use this default as their expected value. Pinning its stops first keeps them
    // from merely comparing the default with itself.
    QCOMPARE(preset10.gradient, (Stops{0xFFFFE5B4, 0xFFFFCBA4, 0xFFFFB088}));
    QCOMPARE(preset10.type, ChatBackgroundType::gradient);
    // These presets are spelled out as stops instead of taken from presetColors(), so a reordered
    // preset list fails the rows.
    const ChatBackground preset23 = ChatBackground::linear({0xFFDB2777, 0xFFF472B6, 0xFFFBCFE8});
    const ChatBackground preset0 = ChatBackground::linear({0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8});
    const ChatBackground preset4 = ChatBackground::linear({0xFF667EEA, 0xFF64B5F6, 0xFFA5D6A7});

    QTest::newRow("empty store") << QVariantMap{} << preset10 << qint64(10);
    // Without a type the index does not choose the drawing: the default is shown, yet the stored 4
    // is still reported.
    QTest::newRow("index without type") << QVariantMap{{kIndex, 4}} << preset10 << qint64(4);
    QTest::newRow("pattern") << QVariantMap{{kType, "pattern"}} << preset10 << qint64(10);
    QTest::newRow("gradient 4") << QVariantMap{{kType, "gradient"}, {kIndex, 4}} << preset4 << qint64(4);
    // Clamped for drawing only: the index keeps its stored value.
    QTest::newRow("gradient 30") << QVariantMap{{kType, "gradient"}, {kIndex, 30}} << preset23 << qint64(30);
    // The lower end clamps too: -3 draws preset 0 while gradientIndex() still answers -3.
    QTest::newRow("gradient -3") << QVariantMap{{kType, "gradient"}, {kIndex, -3}} << preset0 << qint64(-3);
    // The type is case-sensitive. "Solid" is an unknown text, which is treated as a gradient, so
    // index 4 draws preset 4 and the stored colour is ignored.
    QTest::newRow("unknown type") << QVariantMap{{kType, "Solid"}, {kColor, 0xFF000000}, {kIndex, 4}} << preset4
                                  << qint64(4);
    // The alpha 0x80 pushes this value beyond a signed 32-bit integer, so it has to pass through
    // the preferences as a 64-bit one.
    QTest::newRow("solid") << QVariantMap{{kType, "solid"}, {kColor, 0x80112233}} << ChatBackground::solid(0x80112233)
                           << qint64(10);
    // A signed 32-bit writer's value means the same colour.
    QTest::newRow("solid signed") << QVariantMap{{kType, "solid"}, {kColor, -1}} << ChatBackground::solid(0xFFFFFFFF)
                                  << qint64(10);
    QTest::newRow("solid without colour") << QVariantMap{{kType, "solid"}} << preset10 << qint64(10);
    // The text is 0xFF000000 in decimal. A colour stored as a string is not parsed but counts as
    // missing, which gives the default.
    QTest::newRow("solid colour as text") << QVariantMap{{kType, "solid"}, {kColor, "4278190080"}} << preset10
                                          << qint64(10);
    QTest::newRow("image") << QVariantMap{{kType, "image"}, {kImage, "wallpapers/a.png"}}
                           << ChatBackground::image(QStringLiteral("wallpapers/a.png")) << qint64(10);
    // A missing picture falls back to the default wallpaper, not to preset 4, although the index
    // is still loaded.
    QTest::newRow("image without picture") << QVariantMap{{kType, "image"}, {kIndex, 4}} << preset10 << qint64(4);
    // A type that is not text behaves like a missing one and gives the default, unlike the unknown
    // text above, which follows the index.
    QTest::newRow("type of wrong kind") << QVariantMap{{kType, 1}, {kIndex, 4}} << preset10 << qint64(4);
}

void TestChatBackground::loadsTheStoredWallpaper()
{
    QFETCH(QVariantMap, stored);
    QFETCH(ChatBackground, expected);
    QFETCH(qint64, index);
    Store store;
    QSettingsPreferences preferences(store.file());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // The variant's own kind picks the writer, so a row can store a number where text is
        // expected, or the reverse.
        if (it.value().typeId() == QMetaType::QString)
            QVERIFY(preferences.setString(it.key(), it.value().toString()));
        else
            QVERIFY(preferences.setInt(it.key(), it.value().toLongLong()));
    }

    // The constructor does the loading; no call to loadBackground() is needed before the state is
    // read.
    ChatBackgroundNotifier notifier(preferences);
    QCOMPARE(notifier.state(), expected);
    QVERIFY(notifier.state().active);
    QCOMPARE(notifier.gradientIndex(), index);
}

void TestChatBackground::solidColourSurvivesARestartWithItsAlpha()
{
    Store store;
    {
        QSettingsPreferences preferences(store.file());
        ChatBackgroundNotifier notifier(preferences);
        // Created after the notifier, so the count covers the setter alone. Type and colour change
        // together and must give one signal.
        QSignalSpy spy(&notifier, &NotifierBase::stateChanged);
        notifier.setSolidColor(0x7F00FF80);
        QCOMPARE(notifier.state(), ChatBackground::solid(0x7F00FF80));
        QCOMPARE(notifier.gradientIndex(), qint64(10));
        QCOMPARE(spy.size(), 1);
    }
    // The first notifier and its preferences went out of scope above, so these values can only
    // come from the file.
    QSettingsPreferences reopened(store.file());
    QCOMPARE(reopened.getString(kType), QStringLiteral("solid"));
    QCOMPARE(reopened.getInt(kColor), qint64(0x7F00FF80));
    ChatBackgroundNotifier restarted(reopened);
    QCOMPARE(restarted.state(), ChatBackground::solid(0x7F00FF80));
}

void TestChatBackground::gradientChoiceIsStoredWithItsIndex()
{
    Store store;
    QSettingsPreferences preferences(store.file());
    QVERIFY(preferences.setString(kType, QStringLiteral("gradient")));
    // Index 30 is past the last preset, so the notifier starts out drawing preset 23 with 30 as
    // its index.
    QVERIFY(preferences.setInt(kIndex, 30));
    ChatBackgroundNotifier notifier(preferences);
    QSignalSpy spy(&notifier, &NotifierBase::stateChanged);

    // Picking preset 23, which is already shown for index 30: only the index changes, and the
    // settings that mark the chosen preset must still hear of it.
    notifier.setGradient(ChatBackground::presetColors(23), 23);
    QCOMPARE(notifier.gradientIndex(), qint64(23));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(preferences.getInt(kIndex), qint64(23));

    notifier.setGradient(ChatBackground::presetColors(5), 5);
    QCOMPARE(notifier.state(), ChatBackground::linear(ChatBackground::presetColors(5)));
    QCOMPARE(preferences.getString(kType), QStringLiteral("gradient"));
    QCOMPARE(preferences.getInt(kIndex), qint64(5));

    // Shares the open preferences object, so this checks what the setter stored, not that it
    // reached the file.
    ChatBackgroundNotifier restarted(preferences);
    QCOMPARE(restarted.state(), notifier.state());
    QCOMPARE(restarted.gradientIndex(), qint64(5));
}

void TestChatBackground::disposedNotifierIgnoresLoadsAndChanges()
{
    Store store;
    QSettingsPreferences preferences(store.file());
    ChatBackgroundNotifier notifier(preferences);
    notifier.dispose();
    QSignalSpy spy(&notifier, &NotifierBase::stateChanged);

    notifier.setSolidColor(0xFF010203);
    notifier.setGradient(ChatBackground::presetColors(2), 2);
    // The store was empty from the start, so having no keys proves that neither setter wrote
    // anything.
    QVERIFY(preferences.keys().isEmpty());

    // A load after disposal (the stored choice changed meanwhile) changes nothing either.
    QVERIFY(preferences.setString(kType, QStringLiteral("solid")));
    QVERIFY(preferences.setInt(kColor, 0xFF010203));
    QVERIFY(preferences.setInt(kIndex, 7));
    notifier.loadBackground();
    QCOMPARE(notifier.state(), ChatBackground::defaultBackground());
    // The stored index is 7 by now; 10 shows that the load was skipped as a whole, not just its
    // drawing part.
    QCOMPARE(notifier.gradientIndex(), qint64(10));
    QCOMPARE(spy.size(), 0);
}

void TestChatBackground::providerReadsThePlatformPreferences()
{
    // The container below is given the scheduler but not this platform, so the provider has to
    // find the preferences by itself. They are filled before the first read, which creates the
    // notifier and with it loads the wallpaper.
    testing::FakePlatform platform;
    QVERIFY(platform.preferences.setString(kType, QStringLiteral("gradient")));
    QVERIFY(platform.preferences.setInt(kIndex, 21));
    testing::ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    auto notifier = container.read(chatBackgroundProvider);
    QCOMPARE(notifier->state(), ChatBackground::linear({0xFF059669, 0xFF34D399, 0xFFA7F3D0}));
    // A second read returns the same notifier, so its users share one state.
    QCOMPARE(container.read(chatBackgroundProvider), notifier);
}

QTEST_GUILESS_MAIN(TestChatBackground)
#include "tst_chat_background.moc"
