/*
 * Hands out audio, video and camera objects through their abstract interfaces, while the code that
 * makes them sits in a library opened at run time. Each public function resolves a factory by
 * name, calls it and takes ownership of the raw pointer it returns. When the name does not
 * resolve, the players and the recorder are replaced by objects that refuse to work, the camera
 * source and the frame grab come back null, and the camera list stays empty.
 */
#include "core/platform/multimedia_module.h"

#include <QLibrary>

#include "core/platform/camera_source.h"
#include "core/platform/sibling_library.h"
#include "core/platform/unavailable_players.h"
#include "core/platform/video_frame_grab.h"
#include "core/services/notification_sound_service/alert_tone_player.h"
#include "core/services/voice_record_service/audio_recorder.h"

namespace lanmere::multimedia_module {

namespace {

// The names multimedia_module_exports.cpp gives the library's factories.
constexpr char kAlertTonePlayerFactory[] = "lanmere_create_alert_tone_player";
constexpr char kAudioRecorderFactory[] = "lanmere_create_audio_recorder";
constexpr char kVideoInputsLister[] = "lanmere_list_video_inputs";
constexpr char kAudioPlayerFactory[] = "lanmere_create_audio_player";
constexpr char kVideoPlayerFactory[] = "lanmere_create_video_player";
constexpr char kCameraSourceFactory[] = "lanmere_create_camera_source";
constexpr char kVideoFrameGrabFactory[] = "lanmere_create_video_frame_grab";

// Both starts report a missing device, so nothing ever plays and stop() has nothing to end.
class UnavailableAlertTonePlayer final : public AlertTonePlayer
{
public:
    Start play(const QString &) override { return Start::noDevice; }
    Start playLooping(const QString &) override { return Start::noDevice; }
    void stop() override {}
    bool isPlaying() const override { return false; }
};

// Refuses at each stage, from the permission to the start, so stop() has no recording to hand
// back.
class UnavailableAudioRecorder final : public AudioRecorder
{
public:
    bool hasPermission() override { return false; }
    bool canEncode() const override { return false; }
    bool start(const Config &, const QString &) override { return false; }
    std::optional<double> amplitudeDbfs() override { return std::nullopt; }
    std::optional<QString> stop() override { return std::nullopt; }
    void dispose() override {}
};

QLibrary *module()
{
    // A function-local static: the load is tried once, on the first call, and its outcome is kept,
    // so a failed load is not tried again.
    static QLibrary *const library =
        loadSiblingLibrary(QStringLiteral("app_multimedia"), "No audio: the multimedia library cannot be loaded:");
    return library;
}

template <typename T>
T *createFrom(const char *factory)
{
    using Create = T *(*)();
    // The address carries no type, so the compiler cannot check this cast: T must be exactly the
    // class the exported factory returns. A misspelt name also compiles, and shows only as the
    // null result below.
    const auto create = reinterpret_cast<Create>(module()->resolve(factory));
    return create ? create() : nullptr;
}

} // namespace

std::unique_ptr<AlertTonePlayer> createAlertTonePlayer()
{
    if (AlertTonePlayer *player = createFrom<AlertTonePlayer>(kAlertTonePlayerFactory))
        return std::unique_ptr<AlertTonePlayer>(player);
    return std::make_unique<UnavailableAlertTonePlayer>();
}

std::unique_ptr<AudioRecorder> createAudioRecorder()
{
    if (AudioRecorder *recorder = createFrom<AudioRecorder>(kAudioRecorderFactory))
        return std::unique_ptr<AudioRecorder>(recorder);
    return std::make_unique<UnavailableAudioRecorder>();
}

QList<VideoInput> videoInputs()
{
    using List = void (*)(QList<VideoInput> *);
    // The list belongs to this side and the library only appends to it through the pointer.
    QList<VideoInput> inputs;
    if (const auto list = reinterpret_cast<List>(module()->resolve(kVideoInputsLister)))
        list(&inputs);
    return inputs;
}

std::unique_ptr<CameraSource> createCameraSource()
{
    return std::unique_ptr<CameraSource>(createFrom<CameraSource>(kCameraSourceFactory));
}

std::unique_ptr<AudioPlayer> createAudioPlayer()
{
    if (AudioPlayer *player = createFrom<AudioPlayer>(kAudioPlayerFactory))
        return std::unique_ptr<AudioPlayer>(player);
    return std::make_unique<UnavailableAudioPlayer>();
}

std::unique_ptr<VideoPlayer> createVideoPlayer()
{
    if (VideoPlayer *player = createFrom<VideoPlayer>(kVideoPlayerFactory))
        return std::unique_ptr<VideoPlayer>(player);
    return std::make_unique<UnavailableVideoPlayer>();
}

std::unique_ptr<VideoFrameGrab> createVideoFrameGrab()
{
    // As with the camera source, a missing factory shows as null.
    return std::unique_ptr<VideoFrameGrab>(createFrom<VideoFrameGrab>(kVideoFrameGrabFactory));
}

} // namespace lanmere::multimedia_module
