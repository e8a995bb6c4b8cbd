#include <QtTest>

#include "core/platform/multimedia_module.h"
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
};

void TestMultimediaModule::factoriesComeFromTheLibrary()
{
    const std::unique_ptr<AlertTonePlayer> player = multimedia_module::createAlertTonePlayer();
    QVERIFY(qobject_cast<QtAlertTonePlayer *>(player.get()));
    const std::unique_ptr<AudioRecorder> recorder = multimedia_module::createAudioRecorder();
    QVERIFY(dynamic_cast<QtAudioRecorder *>(recorder.get()));
    // A second call reuses the loaded library.
    QVERIFY(qobject_cast<QtAlertTonePlayer *>(multimedia_module::createAlertTonePlayer().get()));
}

QTEST_GUILESS_MAIN(TestMultimediaModule)
#include "tst_multimedia_module.moc"
