// The factories of the "app_multimedia" library, found by name when the application first
// needs audio (core/platform/multimedia_module).

#include <QCameraDevice>
#include <QMediaDevices>
#include <QtGlobal>

#include "core/platform/multimedia_module.h"
#include "core/platform/qt_audio_player.h"
#include "core/platform/qt_camera_source.h"
#include "core/platform/qt_video_frame_grab.h"
#include "core/platform/qt_video_player.h"
#include "core/services/notification_sound_service/qt_alert_tone_player.h"
#include "core/services/voice_record_service/qt_audio_recorder.h"

extern "C" {

// C linkage leaves the symbol unmangled, so the plain string in multimedia_module.cpp finds it; a
// rename must be made in both places. The return type is the interface, not the Qt class, because
// the caller casts the symbol to a function returning that interface. The caller owns the object.
Q_DECL_EXPORT lanmere::AlertTonePlayer *lanmere_create_alert_tone_player()
{
    return new lanmere::QtAlertTonePlayer;
}

Q_DECL_EXPORT lanmere::AudioRecorder *lanmere_create_audio_recorder()
{
    return new lanmere::QtAudioRecorder;
}

Q_DECL_EXPORT void lanmere_list_video_inputs(QList<lanmere::multimedia_module::VideoInput> *inputs)
{
    // Appends without clearing, so the caller passes an empty list. Qt gives the id as bytes and
    // the description as text, hence the decoding of the id alone.
    for (const QCameraDevice &camera : QMediaDevices::videoInputs())
        inputs->append({QString::fromUtf8(camera.id()), camera.description()});
}

Q_DECL_EXPORT lanmere::CameraSource *lanmere_create_camera_source()
{
    return new lanmere::QtCameraSource;
}

Q_DECL_EXPORT lanmere::AudioPlayer *lanmere_create_audio_player()
{
    return new lanmere::QtAudioPlayer;
}

Q_DECL_EXPORT lanmere::VideoPlayer *lanmere_create_video_player()
{
    return new lanmere::QtVideoPlayer;
}

Q_DECL_EXPORT lanmere::VideoFrameGrab *lanmere_create_video_frame_grab()
{
    return new lanmere::QtVideoFrameGrab;
}

} // extern "C"
