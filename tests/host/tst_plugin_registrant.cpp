/*
 * Runs the whole plug-in table against a registry and checks the names and their order, what gets
 * installed under which name, and the concrete types that come out. Control goes from
 * registerAllPlugins into the registry, then through its factories and container hooks to the
 * objects the tests cast. A recording subclass notes each call and passes it on, so the real
 * registry still does the work. The last test skips the table and installs fakes, to see that the
 * start-up steps use what the registry holds. Platform and HotkeyService are shared by the whole
 * process, so their state can outlast a single test.
 */
#include <QQuickView>
#include <QtTest>

#include <map>

#include "bootstrap/desktop_bootstrap_steps.h"
#include "bootstrap/plugin_registry.h"
#include "core/platform/biometric_auth.h"
#include "core/platform/keychain_secure_store.h"
#include "core/platform/platform.h"
#include "core/platform/qt_connectivity.h"
#include "core/platform/qt_location_source.h"
#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/qt_tray_facility.h"
#include "core/services/desktop/qt_window_facility.h"
#include "core/services/desktop/xcb_hotkey_facility.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/services/rtc/unavailable_rtc_adapter.h"
#include "core/services/voice_record_service/voice_record_service.h"
#include "core/state/provider_container.h"
#include "features/call/providers/ringtone_player_provider.h"
#include "plugin_registrant.h"
#include "shared/utils/desktop_url_launcher.h"
#include "support/fake_hotkey_facility.h"
#include "support/fake_tray_facility.h"
#include "support/fake_window_facility.h"
#include "support/manual_scheduler.h"

using namespace lanmere;

namespace {

// The real registry, with each plug-in's name and what it installed written down.
class RecordingRegistry final : public PluginRegistry
{
public:
    QStringList names;
    // Keyed by plug-in name, so order between plug-ins is not compared here; within one plug-in
    // the list keeps both order and repeats, and a second install shows up.
    std::map<QString, QStringList> installs;

    // Has to come before the plug-in's installs, because record() files them under the last name
    // begun.
    void beginPlugin(const char *name) override
    {
        names.append(QString::fromLatin1(name));
        PluginRegistry::beginPlugin(name);
    }
    void installConnectivity(std::unique_ptr<Connectivity> connectivity) override
    {
        record(QStringLiteral("connectivity"));
        PluginRegistry::installConnectivity(std::move(connectivity));
    }
    void installSecureStore(std::unique_ptr<SecureStore> secureStore) override
    {
        record(QStringLiteral("secure store"));
        PluginRegistry::installSecureStore(std::move(secureStore));
    }
    void installUrlLauncher(UrlLauncher &launcher) override
    {
        record(QStringLiteral("url launcher"));
        PluginRegistry::installUrlLauncher(launcher);
    }
    void installWindowFacility(WindowFactory factory) override
    {
        record(QStringLiteral("window"));
        PluginRegistry::installWindowFacility(std::move(factory));
    }
    void installTrayFacility(TrayFactory factory) override
    {
        record(QStringLiteral("tray"));
        PluginRegistry::installTrayFacility(std::move(factory));
    }
    void installHotkeyFacility(HotkeyFactory factory) override
    {
        record(QStringLiteral("hotkeys"));
        PluginRegistry::installHotkeyFacility(std::move(factory));
    }
    void addContainerHook(ContainerHook hook) override
    {
        record(QStringLiteral("container hook"));
        PluginRegistry::addContainerHook(std::move(hook));
    }

private:
    // An install before any beginPlugin lands under an empty name, an extra row that fails the
    // comparison. A key exists only once something was recorded, so web_view, which installs
    // nothing, has no row.
    void record(const QString &what) { installs[names.isEmpty() ? QString() : names.constLast()].append(what); }
};

// The test's application was made without the shared OpenGL contexts the web views need, so
// the web view's row says so.
void registerWithoutWebViewSetUp(PluginRegistry &registry)
{
    // Must be set before registering, and covers one message, so it is repeated for each
    // registration. QtTest fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "Qt::AA_ShareOpenGLContexts was not set before the application: web views will not show");
    registerAllPlugins(registry);
}

} // namespace

class TestPluginRegistrant : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registersEveryKindOnceInItsOrder();
    void installsThisDesktopsFacilities();
    void hooksGiveEachContainerThePlatformsProviders();
    void startUpTakesTheInstalledFacilities();
};

void TestPluginRegistrant::registersEveryKindOnceInItsOrder()
{
    RecordingRegistry registry;
    registerWithoutWebViewSetUp(registry);

    const QStringList expected{
        "audio_playback", "connectivity",    "drop_target",     "emoji_picker_support", "save_file_dialog",
        "file_dialogs",   "platform_sdk_core", "secure_storage", "gallery_save",        "geolocation",
        "hotkeys",        "object_store",    "biometrics",      "permissions",          "audio_recording",
        "display_info",   "share_sheet",     "speech_recognition", "rtc_sdk",           "tray",
        "url_launcher",   "web_view",        "window_control",
    };
    QCOMPARE(registry.names, expected);
    // Guards the expected list too: a name doubled both there and in the table would pass the
    // comparison above, but the set would come out one shorter.
    QCOMPARE(QSet<QString>(registry.names.cbegin(), registry.names.cend()).size(), registry.names.size());

    // Each facility from its own row, once; the rows that Qt Quick or nothing serves install nothing.
    const std::map<QString, QStringList> installs{
        {"audio_playback", {"container hook"}}, {"connectivity", {"connectivity"}},
        {"secure_storage", {"secure store"}},   {"geolocation", {"container hook"}},
        {"hotkeys", {"hotkeys"}},               {"biometrics", {"container hook"}},
        {"audio_recording", {"container hook"}}, {"rtc_sdk", {"container hook"}},
        {"tray", {"tray"}},                     {"url_launcher", {"url launcher"}},
        {"window_control", {"window"}},
    };
    QCOMPARE(registry.installs, installs);
}

void TestPluginRegistrant::installsThisDesktopsFacilities()
{
    // Kept outside the block so the address can be compared once the registry is gone; it must not
    // be dereferenced there.
    const Connectivity *installed = nullptr;
    {
        RecordingRegistry registry;
        registerWithoutWebViewSetUp(registry);
        installed = &Platform::connectivity();
        QVERIFY(dynamic_cast<const QtConnectivity *>(installed));
        QVERIFY(dynamic_cast<KeychainSecureStore *>(&Platform::secureStore()));
        QCOMPARE(&Platform::urlLauncher(), &DesktopUrlLauncher::instance());

        QQuickView window;
        // Calling the factory makes the facility now. The cast gives null for a wrong type as well
        // as for a null result, so one check covers both.
        QVERIFY(qobject_cast<QtWindowFacility *>(registry.makeWindowFacility(window)));
        QVERIFY(qobject_cast<QtTrayFacility *>(registry.makeTrayFacility(window)));
        QVERIFY(dynamic_cast<XcbHotkeyFacility *>(registry.makeHotkeyFacility(window)));
    }
    // The registry's services leave with it: Platform does not keep a dangling one.
    QVERIFY(&Platform::connectivity() != installed);
}

void TestPluginRegistrant::hooksGiveEachContainerThePlatformsProviders()
{
    PluginRegistry registry;
    registerWithoutWebViewSetUp(registry);
    // Declared before the container that is built on it, and so destroyed after it.
    testing::ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    // Run before the first read, so the reads below see what the hooks set up.
    registry.runContainerHooks(container);

    QVERIFY(dynamic_cast<UnsupportedBiometricAuth *>(container.read(biometricAuthProvider).get()));
    QVERIFY(dynamic_cast<QtLocationSource *>(container.read(locationSourceProvider).get()));
    // Nothing is loaded until a player or a recorder is made.
    QVERIFY(container.read(ringtonePlayersProvider)->create);
    QVERIFY(container.read(voiceRecordProvider));
    // The shared pointer is held in a local, which keeps the adapter alive while its raw pointer
    // is cast.
    const std::shared_ptr<RtcMediaAdapter> adapter =
        container.read(rtcMediaAdapterFactoryProvider)->createRtcMediaAdapter({});
    QVERIFY(dynamic_cast<UnavailableRtcAdapter *>(adapter.get()));
}

// Start-up attaches what the table installed, not facilities of its own choosing.
void TestPluginRegistrant::startUpTakesTheInstalledFacilities()
{
    QQuickView window;
    PluginRegistry registry;
    // Each factory adds the window it was called with, so the final comparison checks both the
    // window and the total of three calls.
    QList<QQuickView *> madeFor;
    testing::FakeHotkeyFacility hotkeys;
    registry.installHotkeyFacility([&](QQuickView &on) {
        madeFor.append(&on);
        return &hotkeys;
    });
    // Has no parent until the factory runs; from then on the window owns and deletes it. The
    // window facility below works the same way, while the hotkey fake stays on the stack.
    auto *tray = new testing::FakeTrayFacility;
    registry.installTrayFacility([&](QQuickView &on) {
        madeFor.append(&on);
        tray->setParent(&on);
        return tray;
    });
    auto *windowFacility = new testing::FakeWindowFacility;
    registry.installWindowFacility([&](QQuickView &on) {
        madeFor.append(&on);
        windowFacility->setParent(&on);
        return windowFacility;
    });

    const BootstrapSteps steps = desktopBootstrapSteps(window, registry, QString());
    bool newChat = false;
    HotkeyService::instance().onNewChat = [&newChat] { newChat = true; };
    steps.initializeHotkeys();
    // The press travels from the fake through HotkeyService to onNewChat, which proves that the
    // step attached this facility.
    QVERIFY(hotkeys.press(QStringLiteral("new_chat")));
    QVERIFY(newChat);
    steps.initializeTray();
    QVERIFY(tray->shown);
    // The step is a coroutine and may finish later: its task is held while QTRY_VERIFY turns the
    // event loop until the options reach the fake.
    QCoro::Task<> initializing = steps.initializeWindow();
    QTRY_VERIFY(windowFacility->options.has_value());
    QCOMPARE(madeFor, (QList<QQuickView *>{&window, &window, &window}));
    // The service outlives this test, so it must let go of the stack-held fake and of the callback
    // that refers to the local flag.
    HotkeyService::instance().attachFacility(nullptr);
    HotkeyService::instance().onNewChat = nullptr;
}

// Makes the application itself, before any test code could set an attribute, hence the expected
// warning. The windows need a GUI application.
QTEST_MAIN(TestPluginRegistrant)
#include "tst_plugin_registrant.moc"
