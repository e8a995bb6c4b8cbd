/*
 * Runs the settings home in a window over a scripted backend and checks what a user sees and what
 * a tap sets off. SettingsHomeScreen supplies both layouts: embedded, where an entry may ask for a
 * desktop panel, and full page, where it may push a page or open a sheet instead. A test prepares
 * the user, routes and overrides, calls open(), clicks by object name and lets things settle. The
 * outcome is then read from the router, the panel request, the providers, the sent requests and
 * the items themselves.
 */
#include <QtTest>

#include "core/theme/color_roles.h"
#include "core/utils/app_version_provider.h"
#include "core/theme/nickname_color.h"
#include "core/theme/settings_home_roles.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "features/auth/pages/agreement_type.h"
#include "features/settings/pages/settings_home_screen.h"

using namespace lanmere;
using namespace lanmere::testing;

// Whatever the first load depends on has to be in place before open(): the user's fields, the
// settings reply and provider overrides. Language and theme are changed afterwards on purpose,
// since the open screen has to follow them.
class TestSettingsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesOpenTheirTargets_data();
    void entriesOpenTheirTargets();
    void valueTextsFollowTheLanguageAndTheTheme();
    void nameColour_data();
    void nameColour();
    void cardWithoutNicknameOrUser();
    void sidebarRowsShowTheirWholeTexts_data();
    void sidebarRowsShowTheirWholeTexts();
    void statusPickIsSentThenShown_data();
    void statusPickIsSentThenShown();
    void picksThatAreNoStatusKeepTheSheetAndSendNothing();
    void themeSheet_data();
    void themeSheet();
    void languageSheetRetranslatesAndCloses();
    void aboutSheetShowsTheVersion_data();
    void aboutSheetShowsTheVersion();
    void aboutSheetLinksOpenTheAgreements_data();
    void aboutSheetLinksOpenTheAgreements();
    void aFailedFirstSettingsFetchFailsOnlyTheAboutSheet();
    void withoutThePackageVersionTheFooterIsTheNameAlone();
};

namespace {

// The haptics a tap is expected to give. They are compared as whole lists, so one too few or too
// many fails.
const QStringList kOne{QStringLiteral("selection")};
const QStringList kTwo{QStringLiteral("selection"), QStringLiteral("selection")};

} // namespace

void TestSettingsPage::entriesOpenTheirTargets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<int>("panel"); // -1: the panel request stays closed
    QTest::addColumn<QString>("panelId");
    QTest::addColumn<QString>("pushed"); // the page on top of the root stack afterwards
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("haptics");
    // One settings entry with its two targets: the page pushed in the full-page layout and the
    // panel requested in the embedded one.
    struct Page
    {
        const char *key;
        const char *page;
        DesktopPanelType panel;
    };
    const Page pages[] = {
        {"notifications", "NotificationSettingsPage", DesktopPanelType::settingsNotification},
        {"privacy", "PrivacySettingsPage", DesktopPanelType::settingsPrivacy},
        {"dataStorage", "DataStoragePage", DesktopPanelType::settingsDataStorage},
        {"chatSettings", "ChatSettingsPage", DesktopPanelType::settingsChatSettings},
        {"devices", "DevicesPage", DesktopPanelType::settingsDevices},
        {"stickers", "StickersPage", DesktopPanelType::settingsStickers},
        {"faq", "FAQPage", DesktopPanelType::settingsFaq},
    };
    // Two rows for each page, with opposite results. Embedded, the panel request is filled in and
    // HomePage stays on top; full page, the request stays closed and the page is pushed. The
    // location is /settings in both, so it cannot tell them apart.
    for (const Page &page : pages) {
        QTest::addRow("%s, embedded", page.key) << page.key << true << int(page.panel)
                                                << desktopPanelTypeName(page.panel) << "HomePage" << "/settings" << ""
                                                << kTwo;
        QTest::addRow("%s, full page", page.key) << page.key << false << -1 << "" << page.page << "/settings" << ""
                                                 << kTwo;
    }
    // These four entries behave the same in both layouts and never use the panel. Membership and
    // wallet move the router to locations of their own, while language and appearance open a sheet
    // over the home.
    for (const bool embedded : {true, false}) {
        const char *mode = embedded ? "embedded" : "full page";
        QTest::addRow("membership, %s", mode) << "membership" << embedded << -1 << "" << "MembershipPage"
                                              << "/membership" << "" << kTwo;
        QTest::addRow("wallet, %s", mode) << "wallet" << embedded << -1 << "" << "WalletPage" << "/wallet" << ""
                                          << kOne;
        QTest::addRow("language, %s", mode) << "language" << embedded << -1 << "" << "HomePage" << "/settings"
                                            << "languageSheet" << kOne;
        QTest::addRow("appearance, %s", mode) << "appearance" << embedded << -1 << "" << "HomePage"
                                              << "/settings" << "themeSheet" << kOne;
    }
    // The about entry has a target for each layout, a panel or a sheet, and gives two haptics in
    // the first case but one in the second.
    QTest::newRow("about, embedded") << "about" << true << int(DesktopPanelType::settingsAbout) << "about"
                                     << "HomePage" << "/settings" << "" << kTwo;
    QTest::newRow("about, full page") << "about" << false << -1 << "" << "HomePage" << "/settings"
                                      << "aboutSheet" << kOne;
}

void TestSettingsPage::entriesOpenTheirTargets()
{
    QFETCH(QString, key);
    QFETCH(bool, embedded);
    QFETCH(int, panel);
    QFETCH(QString, panelId);
    QFETCH(QString, pushed);
    QFETCH(QString, location);
    QFETCH(QString, sheet);
    QFETCH(QStringList, haptics);
    SettingsHomeScreen s;
    QVERIFY(s.open(embedded));
    QVERIFY(s.click(QStringLiteral("settingsEntry_") + key));
    s.settle();

    QCOMPARE(s.haptics.calls, haptics);
    const DesktopProfileRef request = s.panel();
    // The -1 of a row is turned into the type none, so a row without a panel also proves that no
    // request was made.
    QCOMPARE(int(request->desktopPanelType), panel < 0 ? int(DesktopPanelType::none) : panel);
    QCOMPARE(request->id, panelId);
    QCOMPARE(s.top().page, pushed);
    QCOMPARE(s.router->location(), location);
    // A settings page pushed over the whole window is its full variant.
    if (panel < 0 && pushed != u"HomePage" && location == u"/settings")
        QCOMPARE(s.top().inputs, (QVariantMap{{QStringLiteral("embedded"), false}}));
    // All three sheets are looked at in every row, so opening the wrong one fails just like
    // opening none.
    for (const char *name : {"languageSheet", "themeSheet", "aboutSheet"})
        QCOMPARE(s.isOpen(name), sheet == QLatin1String(name));
}

void TestSettingsPage::valueTextsFollowTheLanguageAndTheTheme()
{
    SettingsHomeScreen s;
    QVERIFY(s.open(false));
    // The screen starts in Simplified Chinese and follows the system's theme; the texts below rest
    // on both.
    QVERIFY(s.findText(QStringLiteral("设置")));
    QCOMPARE(s.valueOf("membership"), QStringLiteral("解锁更多高级能力"));
    QCOMPARE(s.valueOf("devices"), QStringLiteral("3 台设备"));
    QCOMPARE(s.valueOf("language"), QStringLiteral("简体中文"));
    QCOMPARE(s.valueOf("appearance"), QStringLiteral("跟随系统"));
    QCOMPARE(s.text(QStringLiteral("settingsFooter")), QStringLiteral("Lanmere v4.0.3"));
    s.grab(QStringLiteral("settings_home_zh"));
    QCOMPARE(s.unnamedFocusables(), QStringList());
    // The card, its status, then the entries in the order shown.
    const QStringList order = s.tabOrder(s.find(QStringLiteral("settingsProfileCard")));
    // The card itself is at index 0 and the status at 1. The twelve entries take 2 to 13, so the
    // last of them, about, has to be at 13.
    QVERIFY2(order.indexOf(QStringLiteral("settingsEmojiStatus")) == 1, qPrintable(order.join(u',')));
    QVERIFY2(order.indexOf(QStringLiteral("settingsEntry_about")) == 13, qPrintable(order.join(u',')));
    // Gives the card's focus up again before the second picture is taken.
    s.find(QStringLiteral("settingsProfileCard"))->setFocus(false);

    // Both changes are made while the screen is open and it is not loaded again, so the new texts
    // can only come from the screen following the providers.
    s.container.read(themeModeProvider)->setThemeMode(ThemeMode::dark);
    s.setLanguage(AppLanguage::en);
    QVERIFY(s.findText(QStringLiteral("Settings")));
    QVERIFY(s.findText(QStringLiteral("Notifications and Sounds")));
    QCOMPARE(s.valueOf("devices"), QStringLiteral("3 devices"));
    QCOMPARE(s.valueOf("language"), QStringLiteral("English"));
    QCOMPARE(s.valueOf("appearance"), QStringLiteral("Dark"));
    s.grab(QStringLiteral("settings_home_en"));
}

void TestSettingsPage::nameColour_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("row"); // -1: the theme's text colour
    // The value is a list of tokens split by commas, of which only the first "name:" one counts.
    // Its number picks a row of the colour table: text that is no number, or a negative one, gives
    // row 0, and a number past the end gives row 15.
    QTest::newRow("a gradient after a background") << "bg:3,name:9" << 9;
    QTest::newRow("unreadable") << "name:abc" << 0;
    QTest::newRow("negative") << "name:-2" << 0;
    QTest::newRow("past the table") << "name:40" << 15;
    // Without a name token no row is chosen, and the name keeps the theme's text colour. That is
    // not the same as an unreadable token, which gives row 0.
    QTest::newRow("a background only") << "bg:2" << -1;
    QTest::newRow("the first name token") << "name:3,name:5" << 3;
}

void TestSettingsPage::nameColour()
{
    QFETCH(QString, value);
    QFETCH(int, row);
    SettingsHomeScreen s;
    s.user.nicknameColor = value;
    QVERIFY(s.open(false));
    QQuickItem *plain = s.find(QStringLiteral("coloredName"));
    QQuickItem *gradient = s.find(QStringLiteral("gradientName"));
    QVERIFY(plain && gradient);
    // A row holds one colour or two. Two mean a gradient, drawn by an item of its own, so the test
    // first settles which of the two items has to be visible.
    const QList<QColor> expected = row < 0 ? QList<QColor>() : nickname_color::nameColors(row);
    QCOMPARE(gradient->isVisible(), expected.size() == 2);
    if (expected.size() == 2) {
        QCOMPARE(gradient->property("startColor").value<QColor>(), expected[0]);
        QCOMPARE(gradient->property("endColor").value<QColor>(), expected[1]);
        QCOMPARE(gradient->property("text").toString(), QStringLiteral("Ada"));
    } else {
        QVERIFY(plain->isVisible());
        // The screen opens in the light theme, so the fallback colour is the light one.
        QCOMPARE(plain->property("color").value<QColor>(),
                 expected.isEmpty() ? ColorRoles::light().textPrimary : expected[0]);
    }
    if (row == 9)
        s.grab(QStringLiteral("settings_card_gradient_name"));
}

void TestSettingsPage::cardWithoutNicknameOrUser()
{
    {
        // This screen lives in a block of its own, so it is gone before the signed-out one is
        // built.
        SettingsHomeScreen s(QSize(320, 1000)); // the sidebar's width
        s.user.nickname.clear();
        // Without a nickname the user name takes its place, and the handle still shows it after
        // "@". The long text also tries the narrow card.
        s.user.username = QStringLiteral("a_very_long_user_name_that_goes_on_and_on_past_the_card_edge");
        QVERIFY(s.open(true));
        QVERIFY(s.findText(s.user.username));
        QCOMPARE(s.text(QStringLiteral("settingsProfileHandle")), u'@' + s.user.username);
        QVERIFY(s.find(QStringLiteral("settingsEmojiStatusPlaceholder"))->isVisible());
        QCOMPARE(s.unnamedFocusables(), QStringList());
        s.grab(QStringLiteral("settings_home_embedded_long_name"));
        // The card opens the editor: the panel when embedded.
        QVERIFY(s.click(QStringLiteral("settingsProfileCard")));
        QCOMPARE(s.panel(), DesktopProfileInfo::shared(DesktopPanelType::settingsProfile));
        QCOMPARE(s.panel()->id, QStringLiteral("profile"));
    }
    SettingsHomeScreen s;
    // The second argument opens the screen with nobody signed in: the handle and the status are
    // hidden, but the card can still be clicked.
    QVERIFY(s.open(false, false));
    QVERIFY(s.findText(QStringLiteral("未登录")));
    QVERIFY(!s.find(QStringLiteral("settingsProfileHandle"))->isVisible());
    QVERIFY(!s.find(QStringLiteral("settingsEmojiStatus"))->isVisible());
    s.grab(QStringLiteral("settings_home_signed_out"));
    // Full page, the card pushes the editor.
    QVERIFY(s.click(QStringLiteral("settingsProfileCard")));
    s.settle();
    // The same click as above, but it changes the location here instead of filling the panel
    // request.
    QCOMPARE(s.router->location(), QStringLiteral("/settings/profile"));
    QCOMPARE(s.haptics.calls, kOne);
}

void TestSettingsPage::sidebarRowsShowTheirWholeTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("simplified Chinese") << false;
    QTest::newRow("English") << true;
}

// In the sidebar at the width it starts with, every row shows its whole title and value, the
// value wrapped where one line cannot hold it, inside its row and clear of the title.
void TestSettingsPage::sidebarRowsShowTheirWholeTexts()
{
    QFETCH(bool, english);
    SettingsHomeScreen s(QSize(320, 1000));
    QVERIFY(s.open(true));
    if (english)
        s.setLanguage(AppLanguage(AppLanguage::en));
    // The rectangles are compared in scene coordinates, because a title, a value and their row
    // need not share a parent.
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    int rows = 0;
    for (const char *key : {"membership", "wallet", "notifications", "privacy", "dataStorage", "chatSettings", "devices",
                            "language", "appearance", "stickers", "faq", "about"}) {
        QQuickItem *row = s.entry(key);
        QVERIFY2(row, key);
        ++rows;
        // value(0) gives null for an empty list, so a missing title is reported with its key by
        // the next check instead of crashing.
        QQuickItem *title = s.findAll(QStringLiteral("settingsRowTitle"), row).value(0);
        QVERIFY2(title && !title->property("truncated").toBool(), key);
        // The item can be wider than its text, so the right edge is pulled in to where the text
        // ends. With a width of 200 and a content width of 120 the edge moves 80 to the left.
        const QRectF titleText = sceneRect(title).adjusted(0, 0, title->property("contentWidth").toReal() - title->width(), 0);
        for (QQuickItem *value : s.findAll(QStringLiteral("settingsValue"), row)) {
            if (!value->isVisible())
                continue;
            QVERIFY2(!value->property("truncated").toBool(), key);
            const QRectF box = sceneRect(value);
            // A value that wraps to a second line has to make its row taller; otherwise it would
            // stick out of the row.
            QVERIFY2(sceneRect(row).contains(box), key);
            // The value's text ends at the right of its box, so it begins at the box's right edge
            // less the content width. A box from 150 to 290 with text 90 wide begins at 200, and
            // the title has to end before that.
            QVERIFY2(box.left() + box.width() - value->property("contentWidth").toReal() > titleText.right(), key);
        }
    }
    QCOMPARE(rows, 12);
    QCOMPARE(s.valueOf("membership"), QStringLiteral("解锁更多高级能力"));
    s.grab(english ? QStringLiteral("settings_home_sidebar_en") : QStringLiteral("settings_home_sidebar"));
}

void TestSettingsPage::statusPickIsSentThenShown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("clear"); // "清除" rather than a pick
    QTest::addColumn<QString>("code");
    // 0 is an accepted status and 1 a refusal by the server; -1 stands for a connection dropped
    // without a reply.
    QTest::addColumn<int>("replyCode");
    QTest::addColumn<QString>("after");
    QTest::newRow("an emoji of the table") << "" << false << "😂" << 0 << "😂";
    QTest::newRow("an emoji outside the table") << "" << false << "🫠" << 0 << "🫠";
    QTest::newRow("a remote custom emoji, unchanged")
        << "" << false << "__custom_emoji_url__:http://127.0.0.1/e.png" << 0
        << "__custom_emoji_url__:http://127.0.0.1/e.png";
    QTest::newRow("refused: the old status stays") << "🔥" << false << "😂" << 1 << "🔥";
    QTest::newRow("a transport failure: the old status stays") << "🔥" << false << "😂" << -1 << "🔥";
    // Clearing goes the same way as a pick, with an empty code.
    QTest::newRow("cleared") << "🔥" << true << "" << 0 << "";
}

void TestSettingsPage::statusPickIsSentThenShown()
{
    QFETCH(QString, before);
    QFETCH(bool, clear);
    QFETCH(QString, code);
    QFETCH(int, replyCode);
    QFETCH(QString, after);
    SettingsHomeScreen s;
    s.user.emojiAvatar = before;
    if (replyCode < 0)
        s.backend.setRoute("PUT", kMePath, FakeReply::dropped());
    else
        s.backend.setRoute("PUT", kMePath, FakeReply::envelope(replyCode, replyCode ? "不可用" : "ok"));
    // A copy of the user with the new status, given to any later fetch. After an accepted change
    // the shown status comes from this reply. The route is there in the failing rows too, so a
    // reload that should not happen would show the new status and fail the test.
    User refreshed = s.user;
    refreshed.emojiAvatar = code;
    s.backend.setRoute("GET", kMePath, FakeReply::envelope(0, "ok", boost::json::value(refreshed.toJson())));
    QVERIFY(s.open(false));

    QVERIFY(s.click(QStringLiteral("settingsEmojiStatus")));
    s.settle();
    QVERIFY(s.isOpen("emojiStatusSheet"));
    QVERIFY(s.findText(QStringLiteral("设置表情状态")));
    // Clearing is offered only when there is a status to clear.
    QCOMPARE(s.find(QStringLiteral("emojiStatusClear"))->isVisible(), !before.isEmpty());
    QCOMPARE(s.unnamedFocusables(), QStringList());
    if (clear) {
        QVERIFY(s.click(QStringLiteral("emojiStatusClear")));
    } else {
        QObject *panel = s.findObject(QStringLiteral("emojiStatusPanel"));
        QVERIFY(panel);
        // Raises the panel's signal directly instead of clicking an emoji, so that a row can use
        // codes the panel may not show, such as a remote custom one. The arguments have to match
        // the signal's types, or the call returns false.
        QVERIFY(QMetaObject::invokeMethod(panel, "selected", Q_ARG(QString, code), Q_ARG(bool, false)));
    }
    // Checked before settle(): the sheet closes on the pick itself and does not wait for the
    // server.
    QVERIFY(!s.isOpen("emojiStatusSheet"));
    s.settle();

    const QList<RecordedRequest> sent = s.backend.requestsTo(kMePath);
    // The change has to be the first request to this path. The test for an empty list comes first
    // because first() may not be called on one.
    QVERIFY(!sent.isEmpty() && sent.first().method == "PUT");
    // The body is compared as exact text, so the status has to be its only field. A cleared status
    // is sent as an empty string, not left out.
    QCOMPARE(QString::fromUtf8(sent.first().body),
             QString::fromUtf8(boost::json::serialize(boost::json::object{{"emoji_avatar", code.toStdString()}})));
    // Only an accepted status reloads the user; a refusal says nothing.
    QCOMPARE(std::count_if(sent.cbegin(), sent.cend(), [](const RecordedRequest &r) { return r.method == "GET"; }),
             replyCode == 0 ? 1 : 0);
    // After clearing, the status may be absent or empty; both count as none.
    QCOMPARE(s.auth->state().user->emojiAvatar.value_or(QString()), after);
    QCOMPARE(s.find(QStringLiteral("settingsEmojiStatusPlaceholder"))->isVisible(), after.isEmpty());
    if (after == u"🫠") { // no animation has it: the character itself
        QQuickItem *shown = s.find(QStringLiteral("emojiStatusText"));
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->property("text").toString(), after);
        QCOMPARE(shown->property("font").value<QFont>().pixelSize(), 19);
    }
    // The text of a refusal must not appear on the screen.
    QVERIFY(!s.findText(QStringLiteral("不可用")));
}

void TestSettingsPage::picksThatAreNoStatusKeepTheSheetAndSendNothing()
{
    SettingsHomeScreen s;
    s.user.emojiAvatar = QStringLiteral("😂");
    QVERIFY(s.open(false));
    // Either form will do, the animation or the plain character.
    QVERIFY(s.find(QStringLiteral("emojiStatusAnimation")) || s.findText(QStringLiteral("😂")));
    QVERIFY(s.click(QStringLiteral("settingsEmojiStatus")));
    s.settle();
    QVERIFY(s.isOpen("emojiStatusSheet"));
    QCOMPARE(s.haptics.calls, kOne);
    s.grab(QStringLiteral("settings_emoji_status_sheet"));
    QObject *panel = s.findObject(QStringLiteral("emojiStatusPanel"));
    QVERIFY(panel);
    // The two kinds of code that the status rule turns down: the delete key and a custom emoji
    // stored as a local file.
    for (const char *code : {"BACKSPACE", "__custom_emoji__:/home/ada/.local/share/Lanmere/custom_emojis/e.png"}) {
        QVERIFY(QMetaObject::invokeMethod(panel, "selected", Q_ARG(QString, QString::fromUtf8(code)), Q_ARG(bool, false)));
        // Settles after each pick, so that a sheet closing late or a request sent late would be
        // seen by the checks that follow.
        s.settle();
        QVERIFY2(s.isOpen("emojiStatusSheet"), code);
    }
    QVERIFY(s.backend.expectNoRequest(kMePath));
    // Esc dismisses it without a change.
    s.key(Qt::Key_Escape);
    QVERIFY(!s.isOpen("emojiStatusSheet"));
    // Asked again after Esc, since closing the sheet must not send the present status either.
    QVERIFY(s.backend.expectNoRequest(kMePath));
}

void TestSettingsPage::themeSheet_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("grab");
    QTest::newRow("English") << int(AppLanguage::en) << "Auto switch dark/light" << "settings_theme_sheet_en";
    QTest::newRow("Simplified Chinese") << int(AppLanguage::zhCN) << "自动切换深色/浅色" << "settings_theme_sheet";
    // An empty name in the last column means that no picture is taken.
    QTest::newRow("Traditional Chinese") << int(AppLanguage::zhTW) << "自动切换深色/浅色" << "";
}

void TestSettingsPage::themeSheet()
{
    QFETCH(int, language);
    QFETCH(QString, subtitle);
    QFETCH(QString, grab);
    SettingsHomeScreen s;
    QVERIFY(s.open(false));
    // The language is switched after the screen has opened and before the sheet does, so the sheet
    // has to pick up the new one.
    s.setLanguage(AppLanguage::Value(language));
    QVERIFY(s.click(QStringLiteral("settingsEntry_appearance")));
    s.settle();
    QVERIFY(s.isOpen("themeSheet"));
    QVERIFY(s.findText(subtitle));
    // Only the first option, which follows the system, explains itself; the next one has an empty
    // subtitle.
    QCOMPARE(s.find(QStringLiteral("themeOption_0"))->property("subtitle").toString(), subtitle);
    QCOMPARE(s.find(QStringLiteral("themeOption_1"))->property("subtitle").toString(), QString());
    QCOMPARE(s.unnamedFocusables(), QStringList());
    if (!grab.isEmpty())
        s.grab(grab);

    // Dark applies at once, the open screen repaints, the sheet closes.
    QVERIFY(s.click(QStringLiteral("themeOption_2")));
    s.settle();
    QVERIFY(!s.isOpen("themeSheet"));
    // The choice is followed through each place it has to reach: the provider, the screen's theme,
    // the stored preference and the colour of an item already on show.
    QCOMPARE(s.container.read(themeModeProvider)->state(), ThemeMode::dark);
    QVERIFY(s.isDarkTheme());
    QCOMPARE(s.platform.preferences.getString(QStringLiteral("theme_mode")), std::optional<QString>(QStringLiteral("dark")));
    QCOMPARE(s.find(QStringLiteral("settingsFooter"))->property("color").value<QColor>(),
             SettingsHomeRoles::dark().footerText);
}

void TestSettingsPage::languageSheetRetranslatesAndCloses()
{
    SettingsHomeScreen s;
    // Embedded this time; the language entry opens its sheet in this layout as well.
    QVERIFY(s.open(true));
    QVERIFY(s.click(QStringLiteral("settingsEntry_language")));
    s.settle();
    QVERIFY(s.isOpen("languageSheet"));
    QVERIFY(s.findText(QStringLiteral("繁體中文")));
    // Each option has a check mark with the same object name, so it is searched for inside its
    // option. Option 0 is the language the screen starts with and option 2 is English.
    QVERIFY(s.find(QStringLiteral("languageOption_0"))->findChild<QQuickItem *>(QStringLiteral("selectionCheck"))->isVisible());
    QVERIFY(!s.find(QStringLiteral("languageOption_2"))->findChild<QQuickItem *>(QStringLiteral("selectionCheck"))->isVisible());
    s.grab(QStringLiteral("settings_language_sheet"));

    QVERIFY(s.click(QStringLiteral("languageOption_2")));
    s.settle();
    QVERIFY(!s.isOpen("languageSheet"));
    // The provider is checked along with the texts: the choice has to be stored as state, and the
    // open home has to be translated from it.
    QCOMPARE(s.container.read(languageProvider)->state(), AppLanguage(AppLanguage::en));
    QVERIFY(s.findText(QStringLiteral("Settings")));
    QCOMPARE(s.valueOf("language"), QStringLiteral("English"));
    s.grab(QStringLiteral("settings_home_embedded_en"));

    // Choosing the language already set sets it again and closes.
    QVERIFY(s.click(QStringLiteral("settingsEntry_language")));
    s.settle();
    QVERIFY(s.click(QStringLiteral("languageOption_2")));
    s.settle();
    QVERIFY(!s.isOpen("languageSheet"));
    // Setting the same language again must not switch it off or move to another one.
    QCOMPARE(s.container.read(languageProvider)->state(), AppLanguage(AppLanguage::en));
}

void TestSettingsPage::aboutSheetShowsTheVersion_data()
{
    // The whole body of the settings reply, so that the rows also cover how the server's fields
    // are read.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("grab");
    QTest::newRow("server version trimmed")
        << QByteArray(R"({"code":0,"message":"ok","data":{"system_name":" 星河 ","system_version":" 5.1 "}})") << "星河"
        << "v5.1 (Build 15) - 补丁测试 P3 2026-05-11" << "星河 v5.1" << "settings_about_sheet";
    // This reply has no name at all and a version of spaces only. Both fall back, the name to
    // "Lanmere" and the version to the package's 4.0.3.
    QTest::newRow("blank server version")
        << QByteArray(R"({"code":0,"message":"ok","data":{"system_version":"  "}})") << "Lanmere"
        << "v4.0.3 (Build 15) - 补丁测试 P3 2026-05-11" << "Lanmere v4.0.3" << "";
}

void TestSettingsPage::aboutSheetShowsTheVersion()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, name);
    QFETCH(QString, versionLine);
    QFETCH(QString, footer);
    QFETCH(QString, grab);
    SettingsHomeScreen s;
    // Has to come before open(), during which the settings are first fetched.
    s.answerSettings(settings.constData());
    QVERIFY(s.open(false));
    // The footer and the sheet read the same settings but word them differently: the footer joins
    // name and version, while the sheet shows them apart and adds the build number.
    QCOMPARE(s.text(QStringLiteral("settingsFooter")), footer);
    QVERIFY(s.click(QStringLiteral("settingsEntry_about")));
    s.settle();
    QVERIFY(s.isOpen("aboutSheet"));
    QCOMPARE(s.text(QStringLiteral("aboutName")), name);
    QCOMPARE(s.text(QStringLiteral("aboutVersion")), versionLine);
    QVERIFY(s.findText(QStringLiteral("一款简洁、快速、安全的即时通讯应用")));
    QCOMPARE(s.unnamedFocusables().join(u','), QString());
    if (!grab.isEmpty())
        s.grab(grab);
    // Rating and sharing do nothing yet and leave the sheet open.
    QVERIFY(s.click(QStringLiteral("aboutRate")));
    QVERIFY(s.click(QStringLiteral("aboutShare")));
    s.settle();
    QVERIFY(s.isOpen("aboutSheet"));
    // Full page, the about entry is a sheet and no page, so the home is still the only page in the
    // router.
    QCOMPARE(s.router->pages().size(), 1);
}

void TestSettingsPage::aboutSheetLinksOpenTheAgreements_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("type");
    // Both links lead to the same page; only the number passed as its type says which text it
    // shows.
    QTest::newRow("用户协议") << "aboutUserAgreement" << int(AgreementType::userAgreement);
    QTest::newRow("隐私政策") << "aboutPrivacyPolicy" << int(AgreementType::privacyPolicy);
}

void TestSettingsPage::aboutSheetLinksOpenTheAgreements()
{
    QFETCH(QString, link);
    QFETCH(int, type);
    SettingsHomeScreen s;
    QVERIFY(s.open(false));
    QVERIFY(s.click(QStringLiteral("settingsEntry_about")));
    s.settle();
    QVERIFY(s.click(link));
    s.settle();
    // The sheet has to be gone once the agreement is open, so that it does not lie over the pushed
    // page.
    QVERIFY(!s.isOpen("aboutSheet"));
    QCOMPARE(s.top().page, QStringLiteral("AgreementPage"));
    // The whole map is compared, so the type has to be the page's only input.
    QCOMPARE(s.top().inputs, (QVariantMap{{QStringLiteral("type"), type}}));
}

void TestSettingsPage::aFailedFirstSettingsFetchFailsOnlyTheAboutSheet()
{
    SettingsHomeScreen s;
    // Set before open(), so that the very first fetch fails and there are no earlier settings to
    // fall back on.
    s.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(500, "内部错误", 500));
    QVERIFY(s.open(false));
    QVERIFY(s.container.read(systemSettingsProvider)->state().failure.has_value());
    // The home carries on with the package's name and version as if the server had sent blanks.
    QCOMPARE(s.text(QStringLiteral("settingsFooter")), QStringLiteral("Lanmere v4.0.3"));
    QVERIFY(s.click(QStringLiteral("settingsEntry_about")));
    s.settle();
    QVERIFY(s.isOpen("aboutSheet"));
    QCOMPARE(s.text(QStringLiteral("aboutName")), QStringLiteral("Lanmere"));
    // The sheet treats the same failure differently: it calls the version unknown, although the
    // package's is known and stands in the footer, and hides the agreement link.
    QCOMPARE(s.text(QStringLiteral("aboutVersion")), QStringLiteral("版本未知"));
    QVERIFY(!s.find(QStringLiteral("aboutUserAgreement"))->isVisible());
    s.grab(QStringLiteral("settings_about_sheet_failed"));
}

void TestSettingsPage::withoutThePackageVersionTheFooterIsTheNameAlone()
{
    SettingsHomeScreen s;
    // Replaced before open(), so that nothing has read the real value yet. The inner lambda is the
    // coroutine and is called on the spot. It captures nothing, so its task does not depend on a
    // closure that is gone after the call.
    s.container.overrideWith(appVersionProvider, [](ProviderContainer &) {
        return std::make_shared<FetchedValue<PackageInfo>>(FetchedValue<PackageInfo>::FallibleFetch(
            [] { return []() -> QCoro::Task<Fetched<PackageInfo>> { co_return Fetched<PackageInfo>::failure({}); }(); }));
    });
    s.answerSettings(R"({"code":0,"message":"ok","data":{"system_name":"星河","system_version":"5.1"}})");
    QVERIFY(s.open(false));
    // The server did send 5.1, yet it is not shown: without the package's version the footer
    // leaves out the server's too.
    QCOMPARE(s.text(QStringLiteral("settingsFooter")), QStringLiteral("星河"));
    // The about sheet reads the same package information.
    QVERIFY(s.click(QStringLiteral("settingsEntry_about")));
    s.settle();
    QCOMPARE(s.text(QStringLiteral("aboutVersion")), QStringLiteral("版本未知"));
}

QTEST_MAIN(TestSettingsPage)
#include "tst_settings_page.moc"
