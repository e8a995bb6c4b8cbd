/*
 * Drives the notification settings page by clicks and checks what each action leaves behind:
 * service state, stored preferences, requests to the backend, haptics and snack bars. Each test
 * builds its own NotificationScreen, calls open() and clicks items by object name, letting the
 * screen settle before it reads results that depend on the page reacting. The fixture puts its
 * NotificationSoundService into the container before the page loads, so the page and the
 * assertions look at the same state. Alert tones go to a fake player that records what it was
 * asked to play.
 */
#include <QtTest>

#include "core/services/api/api_client_provider.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "shared/utils/snackbar_utils.h"
#include "support/fake_alert_tone_player.h"
#include "support/recording_haptics.h"
#include "support/dialog_host_qml.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kPushSettings = QStringLiteral("/api/v1/user/push-settings");

using Flag = bool NotificationSoundSettings::*;

// The page (routed, or embedded in a panel) under the dialog host, over a notification
// service whose tones go to a fake player.
struct NotificationScreen
{
    // Stays the first member: bars reads its container in a default initialiser, and members are
    // set up in declaration order. It is also destroyed last, after everything that came out of
    // it.
    ScreenFixture screen{QSize(520, 1000)};
    RecordingHaptics haptics;
    // Borrowed, not owned: the constructor hands the player to the service, so use this pointer
    // only while the service is alive.
    FakeAlertTonePlayer *tones = nullptr;
    std::shared_ptr<NotificationSoundService> service;
    std::shared_ptr<AppSnackBar> bars = screen.container.read(appSnackBarProvider);

    NotificationScreen()
    {
        // The raw pointer is copied out first, because the std::move below leaves player empty.
        auto player = std::make_unique<FakeAlertTonePlayer>();
        tones = player.get();
        service = std::make_shared<NotificationSoundService>(screen.container.read(apiClientProvider), std::move(player));
        // Has to happen before open(), or the page would read a service that the test neither
        // holds nor can inspect.
        screen.container.overrideWithValue(notificationSoundServiceProvider, service);
        screen.backend.setRoute("PUT", kPushSettings, FakeReply::envelope(0, "ok"));
        // Paired with removeHost() in the destructor, which also runs when a failed QVERIFY
        // returns early from a test.
        bars->addHost();
    }
    ~NotificationScreen() { bars->removeHost(); }

    bool open(bool embedded = false)
    {
        // The property name is listed here and its value is passed to loadQml(), so the two
        // spellings of "embedded" must match.
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "NotificationSettingsPage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }
    NotificationSoundSettings settings() const { return service->state(); }
    QString toneValue() const
    {
        // The search is limited to the alert tone row, since other rows may have a settingsValue
        // too. With no match the result is an empty string, so a comparison fails with a message
        // instead of the test crashing.
        const QList<QQuickItem *> values =
            screen.findAll(QStringLiteral("settingsValue"), screen.find(QStringLiteral("notificationAlertTone")));
        return values.isEmpty() ? QString() : values.first()->property("text").toString();
    }
    bool pickerOpen() const
    {
        // A picker that cannot be found counts as closed, so this can be asked before it was ever
        // shown.
        QObject *picker = screen.findObject(QStringLiteral("alertTonePicker"));
        return picker && picker->property("opened").toBool();
    }
    // The qualification is needed: inside the struct the plain name finds this member, which hides
    // the free function.
    QStringList barTexts() const { return testing::barTexts(*bars); }
    void grab(const QString &name)
    {
        // Keeps hover effects from the last click out of the images.
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
};

} // namespace

class TestNotificationSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void eachSwitchChangesOnlyItsField_data();
    void eachSwitchChangesOnlyItsField();
    void previewOffAndOnSendsTwoUpdates();
    void tonePickerPreviewsAndChooses();
    void resetAsksThenRestoresTheDefaults_data();
    void resetAsksThenRestoresTheDefaults();
    void embeddedHasNoTopBar();
};

void TestNotificationSettingsPage::eachSwitchChangesOnlyItsField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("flag"); // index into the table below
    QTest::addColumn<QString>("title");
    // The row index becomes the flag column, so this order has to match kFlags in the test. Row 6,
    // momentSound, picks kFlags[6], which is &NotificationSoundSettings::momentSound; swapping two
    // rows here alone would check the wrong field.
    const QList<std::pair<const char *, const char *>> rows{
        {"messageNotification", "私聊消息"}, {"groupNotification", "群组消息"},   {"channelNotification", "频道消息"},
        {"momentNotification", "动态通知"},  {"showPreview", "显示消息预览"},      {"soundEnabled", "通知声音"},
        {"momentSound", "动态声音"},         {"vibrateEnabled", "振动"},          {"inAppSound", "应用内声音"},
        {"inAppVibrate", "应用内振动"},
    };
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].first) << QString::fromLatin1(rows[i].first) << i << QString::fromUtf8(rows[i].second);
}

void TestNotificationSettingsPage::eachSwitchChangesOnlyItsField()
{
    // Pointers to members let one test body write whichever field the row names.
    static const Flag kFlags[] = {
        &NotificationSoundSettings::messageNotification, &NotificationSoundSettings::groupNotification,
        &NotificationSoundSettings::channelNotification, &NotificationSoundSettings::momentNotification,
        &NotificationSoundSettings::showPreview,         &NotificationSoundSettings::soundEnabled,
        &NotificationSoundSettings::momentSound,         &NotificationSoundSettings::vibrateEnabled,
        &NotificationSoundSettings::inAppSound,          &NotificationSoundSettings::inAppVibrate,
    };
    QFETCH(QString, field);
    QFETCH(int, flag);
    QFETCH(QString, title);
    NotificationScreen s;
    QVERIFY(s.open());
    QVERIFY(s.screen.findText(title));
    QVERIFY(s.screen.click(QStringLiteral("notificationSwitch_") + field));
    s.screen.settle();

    // Starts from the defaults and turns one flag off. That matches a single click only if the
    // flag is on by default, so the ten rows also pin those defaults.
    NotificationSoundSettings expected;
    expected.*kFlags[flag] = false;
    QCOMPARE(s.settings(), expected);
    // Reads the settings back from the preferences, so a change kept only in memory would fail
    // here.
    QCOMPARE(NotificationSoundSettings::load(s.screen.platform.preferences), expected);
    // Only the preview switch goes to the server; switches give no haptic.
    if (field == u"showPreview")
        QCOMPARE(s.screen.backend.requestCount(kPushSettings), 1);
    else
        QVERIFY(s.screen.backend.expectNoRequest(kPushSettings));
    QVERIFY(s.haptics.calls.isEmpty());
    QVERIFY(!s.screen.find(QStringLiteral("notificationSwitch_") + field)->property("isOn").toBool());
}

// Settling after each click lets the first update go out before the second starts, and the bodies
// are then compared in the order sent: false, then true.
void TestNotificationSettingsPage::previewOffAndOnSendsTwoUpdates()
{
    NotificationScreen s;
    QVERIFY(s.open());
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    s.grab(QStringLiteral("notification_settings"));
    QVERIFY(s.screen.click(QStringLiteral("notificationSwitch_showPreview")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("notificationSwitch_showPreview")));
    s.screen.settle();
    QVERIFY(s.settings().showPreview);
    const QList<RecordedRequest> sent = s.screen.backend.requestsTo(kPushSettings);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].body, QByteArray(R"({"show_preview":false})"));
    QCOMPARE(sent[1].body, QByteArray(R"({"show_preview":true})"));
}

void TestNotificationSettingsPage::tonePickerPreviewsAndChooses()
{
    NotificationScreen s;
    QVERIFY(s.open());
    // The default tone, SoundOption::coin as checked further down, appears under its display name.
    QCOMPARE(s.toneValue(), QStringLiteral("弹钱"));
    QVERIFY(s.screen.click(QStringLiteral("notificationAlertTone")));
    s.screen.settle();
    QVERIFY(s.pickerOpen());
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    QVERIFY(s.screen.findText(QStringLiteral("选择提示音")));
    QVERIFY(s.screen.findText(QStringLiteral("点击播放预览")));
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    s.grab(QStringLiteral("notification_tone_picker"));

    // Play hears the tone without choosing it, also when there is no audio output.
    QVERIFY(s.screen.click(QStringLiteral("alertTonePlay_1")));
    QCOMPARE(s.tones->asked, QStringList{"qrc:/app/assets/sounds/coin.wav"});
    // Makes the next start report a missing device. The player is still asked, so the count below
    // reaches 2, and the picker has to stay open.
    s.tones->nextStart = AlertTonePlayer::Start::noDevice;
    QVERIFY(s.screen.click(QStringLiteral("alertTonePlay_0")));
    QCOMPARE(s.tones->asked.size(), 2);
    QVERIFY(s.pickerOpen());
    // Tone 0 is the telling press: tone 1 plays the coin sound, which is already selected, so a
    // wrongly stored choice could only show after tone 0.
    QCOMPARE(s.settings().selectedSound, SoundOption::coin);
    // The silent option has nothing to play.
    QVERIFY(!s.screen.find(QStringLiteral("alertTonePlay_2"))->isVisible());

    QVERIFY(s.screen.click(QStringLiteral("alertTone_2")));
    s.screen.settle();
    QVERIFY(!s.pickerOpen());
    QCOMPARE(s.settings().selectedSound, SoundOption::none);
    QCOMPARE(s.toneValue(), QStringLiteral("无"));
    // One haptic for opening the picker, one for each of the two play presses and one for choosing
    // tone 2 make four.
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "selection", "selection", "selection"}));
    QVERIFY(s.screen.backend.expectNoRequest(kPushSettings));
}

void TestNotificationSettingsPage::resetAsksThenRestoresTheDefaults_data()
{
    QTest::addColumn<bool>("previewOff");
    QTest::newRow("previews off, silent tone") << true;
    QTest::newRow("everything at its default") << false;
}

void TestNotificationSettingsPage::resetAsksThenRestoresTheDefaults()
{
    QFETCH(bool, previewOff);
    NotificationScreen s;
    if (previewOff) {
        // Three fields leave their defaults, saved through the service before the page opens so
        // that it starts from them.
        NotificationSoundSettings changed;
        changed.showPreview = false;
        changed.selectedSound = SoundOption::none;
        changed.inAppVibrate = false;
        s.service->saveSettings(changed);
    }
    QVERIFY(s.open());
    s.screen.settle();
    // Drops requests caused by the setup, so the count at the end covers the clicks alone.
    s.screen.backend.clearRequests();

    QVERIFY(s.screen.click(QStringLiteral("notificationReset")));
    s.screen.settle();
    // Both haptics come from pressing the reset row, before anything is confirmed.
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "medium"}));
    QVERIFY(s.screen.findText(QStringLiteral("确定要将所有通知设置恢复为默认值吗？")));
    if (previewOff)
        s.grab(QStringLiteral("notification_reset_dialog"));
    QVERIFY(s.screen.click(QStringLiteral("notificationResetCancel")));
    s.screen.settle();
    // Cancelling changes nothing: previews remain off in the first row and on in the second.
    QCOMPARE(s.settings().showPreview, !previewOff);
    QVERIFY(s.barTexts().isEmpty());

    QVERIFY(s.screen.click(QStringLiteral("notificationReset")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("notificationResetConfirm")));
    s.screen.settle();
    QCOMPARE(s.settings(), NotificationSoundSettings());
    QCOMPARE(s.toneValue(), QStringLiteral("弹钱"));
    QCOMPARE(s.barTexts(), QStringList{"已重置为默认设置"});
    // The server hears of a reset only when it changes the preview flag: one request if previews
    // were off, none if they were already on.
    QCOMPARE(s.screen.backend.requestCount(kPushSettings), previewOff ? 1 : 0);
}

void TestNotificationSettingsPage::embeddedHasNoTopBar()
{
    NotificationScreen s;
    QVERIFY(s.open(true));
    // The bar item still exists when embedded and is hidden, so its visibility is checked, not its
    // absence.
    QVERIFY(!s.screen.find(QStringLiteral("page"))->property("topBar").value<QQuickItem *>()->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("notificationSwitch_inAppSound"))->isVisible());
    s.grab(QStringLiteral("notification_settings_embedded"));
}

// The test class is declared in a source file, so the moc output must be included below it for its
// meta-object to be built.
QTEST_MAIN(TestNotificationSettingsPage)
#include "tst_notification_settings_page.moc"
