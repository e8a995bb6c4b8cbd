#include "plugin_registrant.h"

#include <QCoreApplication>
#include <QQuickView>

#include "bootstrap/plugin_registry.h"
#include "core/platform/biometric_auth.h"
#include "core/platform/keychain_secure_store.h"
#include "core/platform/multimedia_module.h"
#include "core/platform/qt_connectivity.h"
#include "core/platform/qt_location_source.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/desktop/qt_tray_facility.h"
#include "core/services/desktop/qt_window_facility.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/services/voice_record_service/voice_record_service.h"
#include "core/state/provider_container.h"
#include "features/call/providers/ringtone_player_provider.h"
#include "shared/utils/desktop_url_launcher.h"

#ifdef Q_OS_WIN
#include "win32_hotkey_facility.h"
#else
#include "core/services/desktop/xcb_hotkey_facility.h"
#endif

namespace lanmere {

namespace {

// Every container the views get serves `provider` with a new `Facility`.
template <typename Facility, typename Interface>
void installOnEachContainer(PluginRegistry &registry, const Provider<Interface> &provider)
{
    registry.addContainerHook([&provider](ProviderContainer &container) {
        container.overrideWith(provider, [](ProviderContainer &) { return std::make_shared<Facility>(); });
    });
}

// Qt Multimedia's tone players (ringtones, message alerts), from the library loaded on the
// first sound.
void registerAudioPlayback(PluginRegistry &registry)
{
    registry.addContainerHook([](ProviderContainer &container) {
        container.overrideWith(ringtonePlayersProvider, [](ProviderContainer &) {
            return std::make_shared<RingtonePlayers>(RingtonePlayers{&multimedia_module::createAlertTonePlayer});
        });
        container.overrideWith(notificationSoundServiceProvider, [](ProviderContainer &container) {
            return std::make_shared<NotificationSoundService>(container.read(apiClientProvider),
                                                              multimedia_module::createAlertTonePlayer());
        });
    });
}

void registerConnectivity(PluginRegistry &registry)
{
    registry.installConnectivity(std::make_unique<QtConnectivity>());
}

// Qt Quick's DropArea takes the dropped files; nothing to install.
void registerDropTarget(PluginRegistry &) {}

// No code of the client uses these.
void registerEmojiPickerSupport(PluginRegistry &) {}
void registerSaveFileDialog(PluginRegistry &) {}
void registerPlatformSdkCore(PluginRegistry &) {}

// Qt Quick Dialogs' FileDialog; nothing to install.
void registerFileDialogs(PluginRegistry &) {}

// The system's keyring through QtKeychain; it is reached after the first frame.
void registerSecureStore(PluginRegistry &registry)
{
    registry.installSecureStore(std::make_unique<KeychainSecureStore>());
}

// The image viewer saves into the user's Pictures folder itself; nothing to install.
void registerGallerySave(PluginRegistry &) {}

// Qt Positioning's default source; "service off" where the system offers none.
void registerGeolocation(PluginRegistry &registry)
{
    installOnEachContainer<QtLocationSource>(registry, locationSourceProvider);
}

void registerHotkeys(PluginRegistry &registry)
{
#ifdef Q_OS_WIN
    registry.installHotkeyFacility([](QQuickView &window) { return new Win32HotkeyFacility(&window); });
#else
    registry.installHotkeyFacility([](QQuickView &window) { return new XcbHotkeyFacility(&window); });
#endif
}

// The store opens its SQLite file through Qt SQL at start-up; nothing more to install.
void registerObjectStore(PluginRegistry &) {}

// No authenticator is reachable from this client: every check answers unsupported.
void registerBiometrics(PluginRegistry &registry)
{
    installOnEachContainer<UnsupportedBiometricAuth>(registry, biometricAuthProvider);
}

// The desktop asks no permission of its own (Qt 6.4 has no permission API): location and
// media count as granted where the system serves them.
void registerPermissions(PluginRegistry &) {}

// Qt Multimedia's recorder, from the library loaded on the first recording.
void registerAudioRecording(PluginRegistry &registry)
{
    registry.addContainerHook([](ProviderContainer &container) {
        container.overrideWith(voiceRecordProvider, [](ProviderContainer &container) {
            return std::make_shared<VoiceRecordService>(multimedia_module::createAudioRecorder(),
                                                        VoiceRecordService::defaultFolder(), container.scheduler());
        });
    });
}

// The window facility reads the screens through QScreen; nothing more to install.
void registerDisplayInfo(PluginRegistry &) {}

// This desktop has no share sheet: ShareSheet answers unavailable and the views hide sharing.
void registerShareSheet(PluginRegistry &) {}

// No screen uses speech recognition.
void registerSpeechRecognition(PluginRegistry &) {}

// No audio/video SDK is available here: calls get the adapter that says so.
void registerRtcSdk(PluginRegistry &registry)
{
    registry.addContainerHook([](ProviderContainer &container) {
        container.overrideWith(rtcMediaAdapterFactoryProvider, [](ProviderContainer &container) {
            return std::make_shared<RtcMediaAdapterFactory>(RtcSdkInstance(), container.scheduler(), &systemCameras);
        });
    });
}

void registerTray(PluginRegistry &registry)
{
    registry.installTrayFacility([](QQuickView &window) { return new QtTrayFacility(&window); });
}

// Web addresses (http(s) only) in the browser, the client's own files with their application.
void registerUrlLauncher(PluginRegistry &registry)
{
    registry.installUrlLauncher(DesktopUrlLauncher::instance());
}

// The web views load Qt WebEngine with their first page; all it needs of the host is the
// shared OpenGL contexts, which only a set-up before the application can give.
void registerWebView(PluginRegistry &)
{
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        qWarning("Qt::AA_ShareOpenGLContexts was not set before the application: web views will not show");
}

void registerWindowControl(PluginRegistry &registry)
{
    registry.installWindowFacility([](QQuickView &window) { return new QtWindowFacility(window, &window); });
}

struct PluginRow
{
    const char *name;
    void (*registerWith)(PluginRegistry &registry);
};

const PluginRow kPlugins[] = {
    {"audio_playback", &registerAudioPlayback},
    {"connectivity", &registerConnectivity},
    {"drop_target", &registerDropTarget},
    {"emoji_picker_support", &registerEmojiPickerSupport},
    {"save_file_dialog", &registerSaveFileDialog},
    {"file_dialogs", &registerFileDialogs},
    {"platform_sdk_core", &registerPlatformSdkCore},
    {"secure_storage", &registerSecureStore},
    {"gallery_save", &registerGallerySave},
    {"geolocation", &registerGeolocation},
    {"hotkeys", &registerHotkeys},
    {"object_store", &registerObjectStore},
    {"biometrics", &registerBiometrics},
    {"permissions", &registerPermissions},
    {"audio_recording", &registerAudioRecording},
    {"display_info", &registerDisplayInfo},
    {"share_sheet", &registerShareSheet},
    {"speech_recognition", &registerSpeechRecognition},
    {"rtc_sdk", &registerRtcSdk},
    {"tray", &registerTray},
    {"url_launcher", &registerUrlLauncher},
    {"web_view", &registerWebView},
    {"window_control", &registerWindowControl},
};

} // namespace

void registerAllPlugins(PluginRegistry &registry)
{
    for (const PluginRow &row : kPlugins) {
        registry.beginPlugin(row.name);
        row.registerWith(registry);
    }
}

} // namespace lanmere
