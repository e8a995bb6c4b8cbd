/*
 * Drives the notification sound service with a fake tone player, a fake backend, recorded haptics
 * and a manual clock, so the checks need neither a sound card nor a server. A test usually plants
 * stored preferences, calls Fixture::make to build a service that reads them, triggers a
 * notification or a save, and then compares the returned ToneResult with what the fakes recorded.
 * The fixture swaps in process-wide state, namely the API configuration and the platform
 * preferences, so a test that replaces the preferences has to put the fixture's own back before it
 * ends. The final test works with the real Qt player and skips itself where an audio output
 * exists.
 */
#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

#include <boost/json.hpp>

#include "core/platform/platform.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_config.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/services/notification_sound_service/qt_alert_tone_player.h"
#include "core/state/provider_container.h"
#include "support/fake_alert_tone_player.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/read_only_preferences.h"
#include "support/recording_haptics.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

// QTest::addColumn and QFETCH carry these values through Qt's meta-type system. The macro has to
// stand outside any namespace, hence the fully qualified names.
Q_DECLARE_METATYPE(lanmere::NotificationType)
Q_DECLARE_METATYPE(lanmere::SoundOption)
Q_DECLARE_METATYPE(lanmere::NotificationSoundSettings)

namespace {

// Shared by the route and by the request look-ups, so both refer to the same endpoint.
const QString kPushPath = QStringLiteral("/api/v1/user/push-settings");

// Everything a service leans on is declared before the service itself. Members are destroyed in
// reverse order, so the service goes first and the backend, clock and platform outlive it.
struct Fixture
{
    // The members are already built when this body runs, so the backend has an address to hand
    // out.
    Fixture()
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        // The default answer is a success. A test that wants a failure sets the same route again
        // with another reply.
        backend.setRoute("PUT", kPushPath, FakeReply::envelope(0, "ok"));
    }
    // The body runs before any member is destroyed, so dispose() still finds the player, the clock
    // and the backend alive.
    ~Fixture()
    {
        // The service is null in a test that never calls make(), such as the one for the global
        // haptics.
        if (service)
            service->dispose();
        ApiConfig::resetForTesting();
    }

    // Builds the service on the preferences in place at this moment, so stored values must be
    // planted before the call. The returned reference and the player pointer are good as long as
    // this service lives.
    NotificationSoundService &make()
    {
        auto fake = std::make_unique<FakeAlertTonePlayer>();
        // Taken before the move below, which hands ownership to the service and leaves the local
        // pointer empty.
        player = fake.get();
        service = std::make_shared<NotificationSoundService>(std::make_shared<ApiClient>(), std::move(fake));
        return *service;
    }

    // Returns the preview values the backend received, in the order it lists the requests. An
    // empty list means that no PUT with a JSON object arrived.
    QList<bool> sentPreviews() const
    {
        QList<bool> values;
        for (const RecordedRequest &request : backend.requestsTo(kPushPath)) {
            // at() throws when the key is absent and as_bool() does not convert from other kinds,
            // so a body of the wrong shape is not quietly counted as false.
            if (request.method == "PUT" && request.json && request.json->is_object())
                values.append(request.json->as_object().at("show_preview").as_bool());
        }
        return values;
    }

    FakePlatform platform;
    ManualScheduler clock;
    FakeBackend backend;
    RecordingHaptics haptics;
    // Not owned: the service holds the player. Null until make() has run.
    FakeAlertTonePlayer *player = nullptr;
    std::shared_ptr<NotificationSoundService> service;
};

// Starts from the default settings and applies one change, so a data row states just what differs
// from the defaults. The parameter is a plain function pointer, so the lambdas passed in cannot
// capture anything.
NotificationSoundSettings with(void (*change)(NotificationSoundSettings &))
{
    NotificationSoundSettings settings;
    change(settings);
    return settings;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// of its own: it supplies the rows for the slot with the same name before the suffix.
class TestNotificationSoundService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soundOptions();
    void storedSoundIndex_data();
    void storedSoundIndex();
    void unreadableValuesKeepDefaults();
    void playbackRules_data();
    void playbackRules();
    void toneWhilePlayingIsDropped();
    void cutOffToneFreesTheNextOne();
    void failingToneLeavesServiceReady();
    void noDeviceIsReported();
    void saveWritesKeysInOrderAndSyncsOnlyPreviewChanges();
    void syncSendsCurrentPreviewAndIgnoresFailures();
    void globalHapticsFollowCallersContainer();
    void realPlayerWithoutOutputSaysNoDevice();
};

void TestNotificationSoundService::soundOptions()
{
    // The labels are user-visible text and are compared literally, so a change of wording has to
    // be made here too.
    QCOMPARE(soundOption::label(SoundOption::coin), QStringLiteral("弹钱"));
    QCOMPARE(soundOption::label(SoundOption::crisp), QStringLiteral("清脆"));
    QCOMPARE(soundOption::label(SoundOption::none), QStringLiteral("无"));
    // The mapping is crossed, and both files exist in the resources.
    QVERIFY(soundOption::asset(SoundOption::coin)->endsWith(QStringLiteral("/crisp.wav")));
    QVERIFY(soundOption::asset(SoundOption::crisp)->endsWith(QStringLiteral("/coin.wav")));
    // The asset is optional, and the silent option has none. Code that dereferences it must rule
    // out SoundOption::none first.
    QVERIFY(!soundOption::asset(SoundOption::none));
    for (SoundOption option : {SoundOption::coin, SoundOption::crisp}) {
        const QString path = soundOption::asset(option)->mid(3); // "qrc:/…" → ":/…"
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // A WAV file begins with these four bytes, so a resource that is empty or holds something
        // else fails here, not just one that cannot be opened.
        QCOMPARE(file.read(4), QByteArray("RIFF"));
    }
}

void TestNotificationSoundService::storedSoundIndex_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<SoundOption>("expected");
    // An index outside 0 to 2 goes to the nearer end: -1 reads like 0 and gives coin, while 3 and
    // 7 read like 2 and give none.
    QTest::newRow("-1") << qint64(-1) << SoundOption::coin;
    QTest::newRow("0") << qint64(0) << SoundOption::coin;
    QTest::newRow("1") << qint64(1) << SoundOption::crisp;
    QTest::newRow("2") << qint64(2) << SoundOption::none;
    QTest::newRow("3") << qint64(3) << SoundOption::none;
    QTest::newRow("7") << qint64(7) << SoundOption::none;
}

void TestNotificationSoundService::storedSoundIndex()
{
    QFETCH(qint64, stored);
    QFETCH(SoundOption, expected);
    Fixture f;
    // Planted before make(), because the service takes its state from the preferences when it is
    // built.
    f.platform.preferences.setInt(QStringLiteral("notification_sound_type"), stored);
    // A second stored key shows that the switches are read along with the sound. The message
    // switch is not stored, so it must come back as its default, true.
    f.platform.preferences.setBool(QStringLiteral("notification_group"), false);
    const NotificationSoundService &service = f.make();
    QCOMPARE(service.state().selectedSound, expected);
    QVERIFY(!service.state().groupNotification);
    QVERIFY(service.state().messageNotification);
}

void TestNotificationSoundService::unreadableValuesKeepDefaults()
{
    Fixture f;
    // Values of the wrong type read as absent.
    f.platform.preferences.setString(QStringLiteral("notification_sound_type"), QStringLiteral("crisp"));
    f.platform.preferences.setString(QStringLiteral("notification_preview"), QStringLiteral("false"));
    // make() runs here, after both values are planted. Neither the text \"crisp\" nor the text
    // \"false\" is converted: the sound and the preview switch both stay at their defaults.
    QCOMPARE(f.make().state(), NotificationSoundSettings{});

    ReadOnlyPreferences empty;
    Platform::setPreferences(&empty);
    // With no stored keys, load() gives exactly the default settings.
    QCOMPARE(NotificationSoundSettings::load(empty), NotificationSoundSettings{});
    // save() reports a store that refuses writes through its return value.
    QVERIFY(!NotificationSoundSettings{}.save(empty));
    // `empty` is destroyed before the fixture, whose destructor still disposes the service, so the
    // platform must not be left pointing at it.
    Platform::setPreferences(&f.platform.preferences);
}

// Each row gives the settings, the notification type, and whether a tone and a haptic are
// expected. Two kinds of switch show up: turning off a category (groups, moments) silences tone
// and haptic together, while the sound switches take away the tone and leave the haptic.
void TestNotificationSoundService::playbackRules_data()
{
    QTest::addColumn<NotificationSoundSettings>("settings");
    QTest::addColumn<NotificationType>("type");
    QTest::addColumn<bool>("tone");
    QTest::addColumn<bool>("vibrates");

    using T = NotificationType;
    using S = NotificationSoundSettings;
    const S defaults;
    const S noInAppSound = with([](S &s) { s.inAppSound = false; });
    const S nothingInApp = with([](S &s) { s.inAppSound = false; s.inAppVibrate = false; });
    const S noMomentSound = with([](S &s) { s.momentSound = false; });
    const S noMoments = with([](S &s) { s.momentNotification = false; });
    const S soundAndVibrateOff = with([](S &s) { s.soundEnabled = false; s.vibrateEnabled = false; });
    const S silentOption = with([](S &s) { s.selectedSound = SoundOption::none; });
    const S noGroups = with([](S &s) { s.groupNotification = false; });

    QTest::newRow("defaults, private") << defaults << T::privateMessage << true << true;
    QTest::newRow("defaults, moment reply") << defaults << T::momentReply << true << true;
    // With in-app sound off, none of these six types may sound, whatever its category, yet each
    // still vibrates.
    for (T type : {T::privateMessage, T::groupMessage, T::channelMessage, T::momentLike, T::momentComment, T::momentReply})
        QTest::addRow("in-app sound off, type %d", int(type)) << noInAppSound << type << false << true;
    QTest::newRow("nothing in app") << nothingInApp << T::groupMessage << false << false;
    // The moment sound switch takes the tone from a like but leaves a private message alone, as
    // the next row shows.
    QTest::newRow("moment sound off, like") << noMomentSound << T::momentLike << false << true;
    QTest::newRow("moment sound off, private") << noMomentSound << T::privateMessage << true << true;
    QTest::newRow("moments off") << noMoments << T::momentComment << false << false;
    // soundEnabled and vibrateEnabled are stored with the settings but do not take part in this
    // decision. With both off, the tone and the haptic are still expected.
    QTest::newRow("sound and vibrate switches are not read") << soundAndVibrateOff << T::privateMessage << true << true;
    QTest::newRow("option none") << silentOption << T::privateMessage << false << true;
    QTest::newRow("groups off, group") << noGroups << T::groupMessage << false << false;
    // Channel messages do not count as group messages: the group switch leaves them untouched.
    QTest::newRow("groups off, channel") << noGroups << T::channelMessage << true << true;
}

void TestNotificationSoundService::playbackRules()
{
    QFETCH(NotificationSoundSettings, settings);
    QFETCH(NotificationType, type);
    QFETCH(bool, tone);
    QFETCH(bool, vibrates);
    Fixture f;
    NotificationSoundService &service = f.make();
    // The settings come in through the running service, not through storage read at start, so the
    // rows also show that a save takes effect at once.
    QVERIFY(service.saveSettings(settings));

    // The result speaks for the tone alone. In the row \"option none\" it is notPlayed although
    // the haptic still fires.
    const ToneResult result = service.playNotification(type);
    QCOMPARE(result, tone ? ToneResult::played : ToneResult::notPlayed);
    // For a silent row the player must not be asked at all. Asking it and ignoring the answer
    // would fail here.
    QCOMPARE(f.player->asked.size(), tone ? 1 : 0);
    if (tone)
        QCOMPARE(f.player->asked.first(), *soundOption::asset(settings.selectedSound));
    // One haptic per notification, of medium strength, or no haptic call whatsoever.
    QCOMPARE(f.haptics.calls, vibrates ? QStringList{QStringLiteral("medium")} : QStringList{});

    // Whatever happened, nothing is left marked as playing: after the tone ends the same
    // notification sounds again (or stays silent again).
    f.player->finish();
    QCOMPARE(service.playNotificationSound(type), result);
}

void TestNotificationSoundService::toneWhilePlayingIsDropped()
{
    Fixture f;
    NotificationSoundService &service = f.make();
    QCOMPARE(service.playNotificationSound(NotificationType::privateMessage), ToneResult::played);
    // Time passing does not free the player. The tone counts as playing until the player reports
    // its end, so the second request is still dropped after 100 ms.
    f.clock.advance(std::chrono::milliseconds(100));
    QCOMPARE(service.playNotificationSound(NotificationType::privateMessage), ToneResult::notPlayed);
    // The dropped request never reached the player and is not queued for later either: after
    // finish() the count goes up by the new request alone, from 1 to 2.
    QCOMPARE(f.player->asked.size(), 1);

    f.player->finish();
    QCOMPARE(service.playNotificationSound(NotificationType::groupMessage), ToneResult::played);
    QCOMPARE(f.player->asked.size(), 2);
}

void TestNotificationSoundService::cutOffToneFreesTheNextOne()
{
    Fixture f;
    NotificationSoundService &service = f.make();
    QCOMPARE(service.playNotificationSound(NotificationType::privateMessage), ToneResult::played);
    // The preview cuts the tone off (no natural end follows), then ends itself.
    QCOMPARE(service.previewSound(SoundOption::crisp), ToneResult::played);
    f.player->finish();
    // Previewing the silent option plays nothing and must not mark the service as busy, or the
    // next notification would be dropped.
    QCOMPARE(service.previewSound(SoundOption::none), ToneResult::notPlayed);
    QCOMPARE(service.playNotificationSound(NotificationType::privateMessage), ToneResult::played);
    // Three entries for four requests: the silent preview left no trace at the player.
    QCOMPARE(f.player->asked,
             (QStringList{*soundOption::asset(SoundOption::coin), *soundOption::asset(SoundOption::crisp),
                          *soundOption::asset(SoundOption::coin)}));
}

void TestNotificationSoundService::failingToneLeavesServiceReady()
{
    Fixture f;
    NotificationSoundService &service = f.make();
    // The fake answers every start with this value until it is changed, so it has to be set back
    // before a start is expected to work.
    f.player->nextStart = AlertTonePlayer::Start::failed;
    // failed is kept apart from notPlayed: the settings allowed a tone, but the player could not
    // start it. The service must not stay busy after that, or the second call would return
    // notPlayed.
    QCOMPARE(service.playNotificationSound(NotificationType::channelMessage), ToneResult::failed);
    f.player->nextStart = AlertTonePlayer::Start::started;
    QCOMPARE(service.playNotificationSound(NotificationType::channelMessage), ToneResult::played);
}

void TestNotificationSoundService::noDeviceIsReported()
{
    Fixture f;
    NotificationSoundService &service = f.make();
    f.player->nextStart = AlertTonePlayer::Start::noDevice;
    // A machine without an output gets its own result, for notifications and previews alike.
    QCOMPARE(service.playNotification(NotificationType::privateMessage), ToneResult::noDevice);
    QCOMPARE(service.previewSound(SoundOption::coin), ToneResult::noDevice);
    QVERIFY(!f.player->isPlaying());
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("medium")}); // the haptic does not depend on audio
    f.player->nextStart = AlertTonePlayer::Start::started;
    // Once a device is there, the same service plays again. The earlier noDevice answers leave
    // nothing behind that blocks it.
    QCOMPARE(service.playNotificationSound(NotificationType::privateMessage), ToneResult::played);
}

void TestNotificationSoundService::saveWritesKeysInOrderAndSyncsOnlyPreviewChanges()
{
    Fixture f;
    InMemoryPreferences prefs;
    // Replaced before make(), so that the service loads from and writes to the store whose
    // writtenKeys are inspected below.
    Platform::setPreferences(&prefs);
    NotificationSoundService &service = f.make();
    QSignalSpy changed(&service, &NotificationSoundService::stateChanged);

    // Only the tone changes: every key is written, nothing is sent.
    NotificationSoundSettings settings;
    settings.selectedSound = SoundOption::crisp;
    QVERIFY(service.saveSettings(settings));
    // One save gives one signal, however many keys are written.
    QCOMPARE(changed.size(), 1);
    // The comparison covers the order as well as the set, with the sound type last. A new setting
    // has to be added here at the place where it is written.
    QCOMPARE(prefs.writtenKeys,
             (QStringList{"notification_message", "notification_group", "notification_channel",
                          "notification_moment", "notification_preview", "notification_sound",
                          "notification_vibrate", "notification_moment_sound", "notification_inapp_sound",
                          "notification_inapp_vibrate", "notification_sound_type"}));
    QCOMPARE(NotificationSoundSettings::load(prefs), settings);

    // The preview switch changes: one PUT with the new value.
    settings.showPreview = false;
    QVERIFY(service.saveSettings(settings));
    QVERIFY(!service.shouldShowPreview());
    // The request may still be under way when saveSettings returns, so the test waits for it.
    // waitIdle then lets any further request arrive before the list is compared.
    QVERIFY(f.backend.waitForRequests(kPushPath, 1));
    QVERIFY(f.backend.waitIdle());
    // Exactly one entry, which also proves that the first save, with the preview unchanged, sent
    // nothing.
    QCOMPARE(f.sentPreviews(), QList<bool>{false});
    QCOMPARE(NotificationSoundSettings::load(prefs).showPreview, false);
    // `prefs` is destroyed before the fixture, so the platform gets the fixture's store back
    // first.
    Platform::setPreferences(&f.platform.preferences);
}

void TestNotificationSoundService::syncSendsCurrentPreviewAndIgnoresFailures()
{
    Fixture f;
    f.platform.preferences.setBool(QStringLiteral("notification_preview"), false);
    NotificationSoundService &service = f.make();
    // started() sets the task going and returns a holder that is filled when the task ends.
    // QTRY_VERIFY keeps the event loop running meanwhile, which the network answer needs.
    auto ended = started(service.syncSettingsToServer());
    QTRY_VERIFY(ended->has_value());
    QCOMPARE(f.sentPreviews(), QList<bool>{false});

    // The same path now answers with an error. The task must still end normally.
    f.backend.setRoute("PUT", kPushPath, FakeReply::envelope(500, "boom", 500));
    ended = started(service.syncSettingsToServer());
    QTRY_VERIFY(ended->has_value());
    // The list covers the whole life of the backend: one value from the first sync and one from
    // the second. The failed sync was therefore not sent twice.
    QCOMPARE(f.sentPreviews(), (QList<bool>{false, false}));

    f.backend.stop();
    ended = started(service.syncSettingsToServer());
    // With the backend stopped the task has to end too. The manual clock is moved on because a
    // wait measured on it would not pass by itself.
    QVERIFY(f.clock.advanceUntil([&] { return ended->has_value(); }, std::chrono::seconds(1)));
    // A failed sync does not touch the local setting.
    QCOMPARE(service.state().showPreview, false);
}

void TestNotificationSoundService::globalHapticsFollowCallersContainer()
{
    Fixture f;
    // Without a container, whether left out or null, no settings are consulted and the haptic
    // fires.
    GlobalHaptics::medium();
    GlobalHaptics::light(nullptr);
    QCOMPARE(f.haptics.calls, (QStringList{"medium", "light"}));

    f.platform.preferences.setBool(QStringLiteral("notification_inapp_vibrate"), false);
    {
        ProviderContainer container(f.clock);
        // The container gets its own service, built when it is first read. By then the stored
        // vibrate switch is off, and the service starts with that value.
        container.overrideWith(notificationSoundServiceProvider, [](ProviderContainer &) {
            return std::make_shared<NotificationSoundService>(std::make_shared<ApiClient>(),
                                                              std::make_unique<FakeAlertTonePlayer>());
        });
        GlobalHaptics::light(&container);
        GlobalHaptics::medium(&container);
        GlobalHaptics::selection(&container);
        // Still the two calls from the start: the three made through the container were held back
        // by the in-app vibrate switch.
        QCOMPARE(f.haptics.calls.size(), 2);

        // Default settings have in-app vibration on, so saving them lifts the block for the very
        // next call.
        NotificationSoundSettings on;
        container.read(notificationSoundServiceProvider)->saveSettings(on);
        GlobalHaptics::selection(&container);
        QCOMPARE(f.haptics.calls.last(), QStringLiteral("selection"));
    }
}

void TestNotificationSoundService::realPlayerWithoutOutputSaysNoDevice()
{
    // The noDevice answer can be provoked on the real player just where the system has no audio
    // output, so other machines skip the test.
    if (!QMediaDevices::audioOutputs().isEmpty())
        QSKIP("this machine has an audio output");
    QtAlertTonePlayer player;
    QSignalSpy ended(&player, &AlertTonePlayer::toneEnded);
    QCOMPARE(player.play(*soundOption::asset(SoundOption::coin)), AlertTonePlayer::Start::noDevice);
    QVERIFY(!player.isPlaying());
    // Stopping a player that never started must be harmless and must not announce the end of a
    // tone, as the spy confirms.
    player.stop();
    QCOMPARE(ended.size(), 0);
}

// The moc file is included after the class because Q_OBJECT is used in a source file, and the
// generated code needs the full class definition.
QTEST_MAIN(TestNotificationSoundService)
#include "tst_notification_sound_service.moc"
