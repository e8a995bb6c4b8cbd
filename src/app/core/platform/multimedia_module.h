#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace lanmere {

class AlertTonePlayer;
class AudioPlayer;
class AudioRecorder;
class CameraSource;
class VideoFrameGrab;
class VideoPlayer;

// The tone player and the recorder over Qt Multimedia live in a library of their own,
// "app_multimedia" beside this one, loaded on the first call here: Qt Multimedia and the
// audio libraries under it cost every start milliseconds of loading, and most runs never
// play or record a sound. Without that library there is no audio, honestly so: the player
// reports no device and the recorder no input.
namespace multimedia_module {

std::unique_ptr<AlertTonePlayer> createAlertTonePlayer();
std::unique_ptr<AudioRecorder> createAudioRecorder();
// Without the library these play nothing and fail every start with the reason.
std::unique_ptr<AudioPlayer> createAudioPlayer();
std::unique_ptr<VideoPlayer> createVideoPlayer();
// Null without the library: no frame can be read then.
std::unique_ptr<VideoFrameGrab> createVideoFrameGrab();

// A camera of the system, as Qt Multimedia lists it.
struct VideoInput
{
    QString id;
    QString description;
};
// None without the library.
QList<VideoInput> videoInputs();
// The system's cameras as one source; null without the library.
std::unique_ptr<CameraSource> createCameraSource();

} // namespace multimedia_module

} // namespace lanmere
