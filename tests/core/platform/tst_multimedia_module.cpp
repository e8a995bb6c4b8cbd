#include <QtTest>

#include "support/task_result.h"

#include "core/platform/audio_player.h"
#include "core/platform/multimedia_module.h"
#include "core/platform/qt_audio_player.h"
#include "core/platform/qt_video_frame_grab.h"
#include "core/platform/qt_video_player.h"
#include "core/services/notification_sound_service/alert_tone_player.h"
#include "core/services/notification_sound_service/qt_alert_tone_player.h"
#include "core/services/voice_record_service/audio_recorder.h"
#include "core/services/voice_record_service/qt_audio_recorder.h"

using namespace lanmere;

// The audio classes come from the library beside the app library, found by the factory
// names it exports: a wrong folder or name would leave the client silent without an error.
class TestMultimediaModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void factoriesComeFromTheLibrary();
    void theVoicePlayerSaysWhyItCannotPlay();
    void aLoopingToneNeedsAnOutputToo();
};

void TestMultimediaModule::factoriesComeFromTheLibrary()
{
    const std::unique_ptr<AlertTonePlayer> player = multimedia_module::createAlertTonePlayer();
    QVERIFY(qobject_cast<QtAlertTonePlayer *>(player.get()));
    const std::unique_ptr<AudioRecorder> recorder = multimedia_module::createAudioRecorder();
    QVERIFY(dynamic_cast<QtAudioRecorder *>(recorder.get()));
    // A second call reuses the loaded library.
    QVERIFY(qobject_cast<QtAlertTonePlayer *>(multimedia_module::createAlertTonePlayer().get()));
    QVERIFY(qobject_cast<QtAudioPlayer *>(multimedia_module::createAudioPlayer().get()));
    QVERIFY(qobject_cast<QtVideoPlayer *>(multimedia_module::createVideoPlayer().get()));
    QVERIFY(qobject_cast<QtVideoFrameGrab *>(multimedia_module::createVideoFrameGrab().get()));
}

// This machine has no audio output: the voice player fails at once with the reason, rather than
// pretending to play; a released one fails too.
void TestMultimediaModule::theVoicePlayerSaysWhyItCannotPlay()
{
    const std::unique_ptr<AudioPlayer> player = multimedia_module::createAudioPlayer();
    const auto playing = lanmere::testing::started(player->play(QUrl(QStringLiteral("https://h.example.test/v.m4a"))));
    QCOMPARE(*playing, std::optional<QString>(QStringLiteral("No audio output device")));
    player->release();
    QVERIFY(player->isReleased());
    const auto again = lanmere::testing::started(player->play(QUrl(QStringLiteral("https://h.example.test/v.m4a"))));
    QVERIFY(again->has_value() && !again->value().isEmpty());
    QCOMPARE(player->state(), AudioPlayer::State::Stopped);
}

// The ring loops until stopped; without an output it says so instead of looping in silence.
void TestMultimediaModule::aLoopingToneNeedsAnOutputToo()
{
    const std::unique_ptr<AlertTonePlayer> player = multimedia_module::createAlertTonePlayer();
    QSignalSpy ended(player.get(), &AlertTonePlayer::toneEnded);
    QCOMPARE(player->playLooping(QStringLiteral("qrc:/app/assets/sounds/ringtone.wav")), AlertTonePlayer::Start::noDevice);
    QVERIFY(!player->isPlaying());
    player->stop();
    QCOMPARE(ended.count(), 0);
}

QTEST_GUILESS_MAIN(TestMultimediaModule)
#include "tst_multimedia_module.moc"
