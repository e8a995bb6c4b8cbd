/*
 * Checks sticker settings at two levels: first StickerSettings alone, loading from and saving to
 * in-memory preferences, then the loaded page, driven by clicks on named items. The page tests
 * that need particular preferences write them before the page opens, then compare the stored
 * lists, the recorded haptics and what is visible. Each test builds its own preferences or screen,
 * so none depends on what another left behind.
 */
#include <QtTest>

#include "core/i18n/language_provider.h"
#include "core/router/app_router.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/settings/pages/stickers_page/sticker_settings.h"
#include "features/settings/pages/stickers_page/stickers_view_model.h"
#include "support/in_memory_preferences.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The keys are spelled out because the tests read the raw store. Renaming a key in the settings
// code has to fail here, since existing users' data sits under the old one.
const QString kInstalled = QStringLiteral("installed_sticker_packs");
const QString kRecent = QStringLiteral("recent_emojis");

// Keeps the catalogue's order, which matters because comparing two QStringLists also compares
// positions.
QStringList builtInIds()
{
    QStringList ids;
    for (const StickerPack &pack : builtInStickerPacks())
        ids.append(pack.id);
    return ids;
}

// The page over the fake platform's preferences, as the router would push it.
struct StickersScreen
{
    ScreenFixture screen{QSize(520, 1100)};
    RecordingHaptics haptics;

    // The router has to be in place before open() loads the page.
    StickersScreen() { useTableOnlyRouter(screen.container); }

    // Preferences must be seeded before this call. False means the page failed to load, so callers
    // wrap it in QVERIFY to stop there.
    bool open(bool embedded = false)
    {
        if (!screen.load(QStringLiteral("Lanmere.Settings"), QStringLiteral("StickersPage"),
                         {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }
    // Searches the page's object tree, so it needs an opened page and gives null when no model is
    // found.
    StickersViewModel *model() const { return screen.page()->findChild<StickersViewModel *>(); }
    // The "<missing>" marker keeps an absent key apart from a stored empty list in a comparison.
    QStringList stored(const QString &key) const
    {
        return screen.platform.preferences.getStringList(key).value_or(QStringList{"<missing>"});
    }
    void showTab(int index)
    {
        screen.find(QStringLiteral("stickersTabs"))->setProperty("currentIndex", index);
        screen.settle();
    }
    // isVisible() also takes the ancestors into account, so an item inside a hidden parent counts
    // as not shown. A missing item gives false too, so a negated check cannot tell absent from
    // hidden.
    bool shown(const QString &name) const
    {
        QQuickItem *item = screen.find(name);
        return item && item->isVisible();
    }
    // The pointer is moved off first so that no hover state ends up in the images.
    void grab(const QString &name)
    {
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
};

} // namespace

class TestStickersPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test of its own, in the order declared here.
    void firstStartInstallsEveryBuiltInPack();
    void keepsWhatItDoesNotList();
    void recentEmojisMoveToTheFront();
    void installedTabListsPacksAndSwitches();
    void uninstallingEverythingShowsTheEmptyState();
    void discoverTabInstallsAndCreates();
    void tabsFollowTheLanguage();
};

void TestStickersPage::firstStartInstallsEveryBuiltInPack()
{
    InMemoryPreferences preferences;
    const StickerSettings settings = StickerSettings::load(preferences);
    QCOMPARE(settings.installedIds, builtInIds());
    // load() itself writes the list on a first start; save() has not been called yet.
    QCOMPARE(preferences.getStringList(kInstalled), builtInIds());
    QCOMPARE(settings.recentEmojis.size(), 12);
    QCOMPARE(settings.recentEmojis.constFirst(), QStringLiteral("👋"));
    QCOMPARE(settings.recentEmojis.constLast(), QStringLiteral("🙏"));
    QVERIFY(settings.showAnimationOnSend && settings.autoPlayStickers && settings.emojiSuggestions);
    QVERIFY(!preferences.contains(kRecent)); // only the installed list is written at once

    // Everything uninstalled is stored empty; the next load installs the five again.
    StickerSettings none = settings;
    for (const QString &id : builtInIds())
        none.uninstall(id);
    none.save(preferences);
    // The key must exist and hold an empty list; an absent key would not compare equal.
    QCOMPARE(preferences.getStringList(kInstalled), QStringList());
    QCOMPARE(StickerSettings::load(preferences).installedIds, builtInIds());
}

void TestStickersPage::keepsWhatItDoesNotList()
{
    InMemoryPreferences preferences;
    preferences.setStringList(kInstalled, {QStringLiteral("shop_cats"), QStringLiteral("animated_nature")});
    // An empty list means different things per key: recents stay empty, while an empty installed
    // list is filled again on load.
    preferences.setStringList(kRecent, {});
    preferences.setBool(QStringLiteral("auto_play_stickers"), false);
    StickerSettings settings = StickerSettings::load(preferences);
    QVERIFY(settings.recentEmojis.isEmpty()); // a stored empty list stays empty
    QVERIFY(!settings.autoPlayStickers);
    settings.install(QStringLiteral("animated_faces"));
    settings.uninstall(QStringLiteral("animated_nature"));
    settings.save(preferences);
    // The unknown id "shop_cats" survives in first place, "animated_nature" is removed and
    // "animated_faces" is appended. The extra parentheses keep the macro from splitting the braces
    // at the comma.
    QCOMPARE(preferences.getStringList(kInstalled), (QStringList{"shop_cats", "animated_faces"}));
    QCOMPARE(preferences.getStringList(kRecent), QStringList());
    QCOMPARE(preferences.getBool(QStringLiteral("auto_play_stickers")), false);
    // This key was never seeded, so save() also writes switches still at their default.
    QCOMPARE(preferences.getBool(QStringLiteral("emoji_suggestions")), true);
}

void TestStickersPage::recentEmojisMoveToTheFront()
{
    StickersScreen s;
    QStringList recent;
    // Builds 21 distinct entries, one more than the list keeps after a click.
    for (int i = 0; i < 21; ++i)
        recent.append(QString(QChar(0x4E00 + i))); // characters without an animation
    recent[0] = QStringLiteral("😂");
    s.screen.platform.preferences.setStringList(kRecent, recent);
    QVERIFY(s.open());
    // An emoji the animation table lacks shows as its character.
    QCOMPARE(s.model()->recentEmojis().at(1).toMap().value(QStringLiteral("asset")).toString(), QString());
    QVERIFY(!s.model()->recentEmojis().at(0).toMap().value(QStringLiteral("asset")).toString().isEmpty());

    QVERIFY(s.screen.click(QStringLiteral("recentEmoji_20")));
    // The clicked entry 20 goes to the front, followed by entries 0 to 18. Entry 19 falls off the
    // end, leaving 20.
    QStringList expected = QStringList{recent[20]} + recent.mid(0, 19);
    QCOMPARE(s.stored(kRecent), expected);
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
}

void TestStickersPage::installedTabListsPacksAndSwitches()
{
    StickersScreen s;
    QVERIFY(s.open());
    QVERIFY(s.screen.findText(QStringLiteral("已安装 (5)")));
    for (const QString &id : builtInIds())
        QVERIFY(s.shown(QStringLiteral("stickerPack_") + id));
    QVERIFY(s.screen.findText(QStringLiteral("48 个贴纸")));
    QVERIFY(!s.shown(QStringLiteral("stickersEmpty")));
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    s.grab(QStringLiteral("stickers_installed"));

    QVERIFY(s.screen.click(QStringLiteral("stickerSwitch_emojiSuggestions")));
    // Only the clicked switch changes, and switching gives no haptic.
    QCOMPARE(s.screen.platform.preferences.getBool(QStringLiteral("emoji_suggestions")), false);
    QCOMPARE(s.screen.platform.preferences.getBool(QStringLiteral("show_animation_on_send")), true);
    QVERIFY(s.haptics.calls.isEmpty());

    // A pack's stickers, four to a row.
    QVERIFY(s.screen.click(QStringLiteral("stickerPack_animated_nature")));
    QObject *sheet = s.screen.findObject(QStringLiteral("stickerPackSheet"));
    QVERIFY(sheet->property("opened").toBool());
    // Five stickers at four to a row fill one row and put one sticker in a second.
    QCOMPARE(s.screen.find(QStringLiteral("stickerGrid"))->property("count").toInt(), 5);
    // The pack is already installed, so its sheet offers no install button.
    QVERIFY(!s.shown(QStringLiteral("stickerPackSheetInstall")));
    s.grab(QStringLiteral("stickers_pack_detail"));
}

void TestStickersPage::uninstallingEverythingShowsTheEmptyState()
{
    StickersScreen s;
    s.screen.platform.preferences.setStringList(kInstalled, {QStringLiteral("animated_faces"), QStringLiteral("shop_cats")});
    QVERIFY(s.open());
    // Two ids are stored but only one is counted, as "shop_cats" is not a built-in pack.
    QVERIFY(s.screen.findText(QStringLiteral("已安装 (1)")));
    QList<QQuickItem *> more = s.screen.findAll(QStringLiteral("stickerPackMore"));
    // findAll can also return buttons that are not on screen, so only the visible one is kept for
    // the click.
    more.removeIf([](QQuickItem *button) { return !button->isVisible(); });
    QCOMPARE(more.size(), 1);
    QVERIFY(s.screen.clickItem(more.first()));
    QVERIFY(s.screen.findObject(QStringLiteral("stickerPackOptions"))->property("opened").toBool());
    s.grab(QStringLiteral("stickers_pack_options"));
    QVERIFY(s.screen.click(QStringLiteral("stickerPackUninstall")));
    QCOMPARE(s.stored(kInstalled), QStringList{"shop_cats"});
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "medium"}));
    QVERIFY(s.screen.findText(QStringLiteral("已安装 (0)")));
    // The empty state follows the packs listed, not the stored list, which still holds
    // "shop_cats".
    QVERIFY(s.shown(QStringLiteral("stickersEmpty")));
    s.grab(QStringLiteral("stickers_none_installed"));
    QVERIFY(s.screen.click(QStringLiteral("stickersGoDiscover")));
    QCOMPARE(s.screen.find(QStringLiteral("stickersTabs"))->property("currentIndex").toInt(), 1);
    QVERIFY(s.shown(QStringLiteral("stickersDiscoverTab")));
}

void TestStickersPage::discoverTabInstallsAndCreates()
{
    StickersScreen s;
    // Starting with one pack leaves four to install: one through the sheet and three through their
    // cards.
    s.screen.platform.preferences.setStringList(kInstalled, {QStringLiteral("animated_faces")});
    QVERIFY(s.open());
    s.showTab(1);
    QVERIFY(s.screen.findText(QStringLiteral("可安装")));
    QVERIFY(!s.shown(QStringLiteral("stickersAllInstalled")));
    s.grab(QStringLiteral("stickers_discover"));

    // From the detail sheet, and from the card's own button.
    QVERIFY(s.screen.click(QStringLiteral("stickerPack_animated_symbols")));
    QVERIFY(s.screen.click(QStringLiteral("stickerPackSheetInstall")));
    QVERIFY(!s.screen.findObject(QStringLiteral("stickerPackSheet"))->property("opened").toBool());
    for (const char *id : {"animated_animals", "animated_nature", "animated_gestures"}) {
        QQuickItem *card = s.screen.find(QStringLiteral("stickerPack_") + QLatin1String(id));
        // The install buttons share one object name, so the search is limited to the card.
        // value(0) gives null instead of asserting when nothing matches.
        QVERIFY(s.screen.clickItem(s.screen.findAll(QStringLiteral("stickerPackInstall"), card).value(0)));
    }
    // New packs are appended in the order they were clicked, not in catalogue order.
    QCOMPARE(s.stored(kInstalled),
             (QStringList{"animated_faces", "animated_symbols", "animated_animals", "animated_nature", "animated_gestures"}));
    QVERIFY(s.shown(QStringLiteral("stickersAllInstalled")));
    QVERIFY(s.screen.findText(QStringLiteral("已安装全部贴纸包")));
    s.grab(QStringLiteral("stickers_all_installed"));

    QVERIFY(s.screen.click(QStringLiteral("stickersCreatePack")));
    // The last entry is the top of the page stack, that is, the page the click has just pushed.
    const RoutePage &top = s.screen.container.read(appRouterProvider)->pages().constLast().route;
    QCOMPARE(top.page, QStringLiteral("EmojiStorePage"));
    QCOMPARE(top.inputs.value(QStringLiteral("initialTab")).toInt(), 2);
}

void TestStickersPage::tabsFollowTheLanguage()
{
    StickersScreen s;
    QVERIFY(s.open(true));
    // Embedded mode hides the page's own top bar.
    QVERIFY(!s.screen.page()->property("topBar").value<QQuickItem *>()->isVisible());
    // The language changes while the page is open, so the labels must update without a reload.
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    s.screen.settle();
    QVERIFY(s.screen.findText(QStringLiteral("Installed")));
    QVERIFY(s.screen.findText(QStringLiteral("Discover More")));
    QVERIFY(s.screen.findText(QStringLiteral("Recently Used")));
    // The tab labels and the recents heading turn English, while these two texts are expected to
    // remain Chinese.
    QVERIFY(s.screen.findText(QStringLiteral("已安装 (5)")));
    QVERIFY(s.screen.findText(QStringLiteral("设置")));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_MAIN(TestStickersPage)
#include "tst_stickers_page.moc"
