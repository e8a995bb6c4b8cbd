#include "bootstrap/desktop_bootstrap_steps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QQuickView>

#include <memory>

#include "bootstrap/plugin_registry.h"
#include "bootstrap/root_view.h"
#include "core/services/desktop/global_hotkey_facility.h"
#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/tray_service.h"
#include "core/services/desktop/window_service.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/services/offline_message_queue.h"
#include "core/services/server_discovery.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_opener.h"

namespace lanmere {

namespace {

QCoro::Task<> openStore()
{
    QCoro::Task<bool> opening = openLocalStore(IsarService::instance());
    co_await opening; // without a store the client runs on the server alone
}

QCoro::Task<> discoverServer()
{
    QCoro::Task<std::optional<QString>> discovery = ServerDiscovery::instance().initialize();
    co_await discovery; // without a node the root view starts on the current server
}

// After the first frame drawn with the root view in it. The frame is reported from the
// render thread, so more than one report can be queued before the first is handled.
void afterRootViewFrame(QQuickView &window, std::function<void()> task)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(task));
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                   [window = QPointer<QQuickView>(&window), pending, connection] {
                                       if (!window || !window->rootObject() || !*pending)
                                           return;
                                       QObject::disconnect(*connection);
                                       const std::function<void()> run = std::exchange(*pending, nullptr);
                                       run();
                                   });
}

// The window is drawn while the store opens, so its next frame would wait for the platform's
// update timer, behind all the work the new root view has just queued: the root view's first
// frame goes out at once instead.
void drawNow(QQuickView &window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

} // namespace

BootstrapSteps desktopBootstrapSteps(QQuickView &window, const PluginRegistry &plugins, QString dataDir)
{
    BootstrapSteps steps;
    steps.openStore = &openStore;
    steps.initializeWindow = [&window, &plugins] {
        WindowService::instance().attachWindow(plugins.makeWindowFacility(window));
        return WindowService::instance().initialize();
    };
    steps.initializeToasts = [] { return DesktopNotificationService::instance().initialize(); };
    steps.afterFirstFrame = [&window](std::function<void()> task) { afterRootViewFrame(window, std::move(task)); };
    steps.initializeTray = [&window, &plugins] {
        TrayService::instance().attachTray(plugins.makeTrayFacility(window));
        TrayService::instance().initialize();
    };
    steps.initializeHotkeys = [&window, &plugins] {
        GlobalHotkeyFacility *hotkeys = plugins.makeHotkeyFacility(window);
        // A facility that goes with the window leaves the service first.
        if (auto *object = dynamic_cast<QObject *>(hotkeys))
            QObject::connect(object, &QObject::destroyed, [] { HotkeyService::instance().attachFacility(nullptr); });
        HotkeyService::instance().attachFacility(hotkeys);
        HotkeyService::instance().initialize();
    };
    steps.discoverServer = &discoverServer;
    steps.startRootView = [&window, &plugins, dataDir = std::move(dataDir)] {
        auto *root = new RootView(window, dataDir, plugins);
        if (root->load()) {
            drawNow(window);
            return true;
        }
        delete root;
        return false;
    };
    steps.initializeOfflineQueue = [] { OfflineMessageQueue::instance().initialize(); };
    return steps;
}

} // namespace lanmere
