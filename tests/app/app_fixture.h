#pragma once

#include <QCoroTask>

#include <memory>

#include "app/desktop_services.h"
#include "app/root_fixture.h"
#include "app/desktop_fakes.h"
#include "app/tovik_im_app_state.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"

namespace lanmere::testing {

// The root fixture with the desktop services over recording facilities (toasts, tray,
// window) and the root state, started as the root view starts it.
struct AppFixture : RootFixture
{
    // `desktop` replaces the recording desktop services when given.
    explicit AppFixture(Session session = Session::SignedIn, Provider<DesktopServices>::Factory desktop = {})
        : RootFixture(session)
    {
        window.attachWindow(&windowFacility);
        tray.attachTray(&trayFacility);
        QCoro::waitFor(toasts.initialize());
        if (desktop)
            container.overrideWith(desktopServicesProvider, std::move(desktop));
        else
            container.overrideWithValue(desktopServicesProvider,
                                        std::make_shared<DesktopServices>(DesktopServices{&toasts, &tray, &window}));
        router = container.read(appRouterProvider);
        const QString settled = session == Session::SignedIn ? QStringLiteral("/home") : QStringLiteral("/login");
        settle([&] { return router->location() == settled; });
    }

    ~AppFixture() { app.reset(); }

    // The root view is built and draws its first frame.
    void start()
    {
        app = std::make_unique<TovikIMAppState>();
        app->setOfflineMessageQueue(queue);
        app->setContainer(container);
        app->firstFrameShown();
    }

    RecordingToastFacility toastFacility;
    RecordingTrayFacility trayFacility;
    RecordingWindowFacility windowFacility;
    WindowService window{api.platform.preferences, api.clock};
    TrayService tray{api.platform.preferences, window};
    DesktopNotificationService toasts{toastFacility, api.platform.preferences, api.clock};
    std::shared_ptr<AppRouter> router;
    std::unique_ptr<TovikIMAppState> app;
};

} // namespace lanmere::testing
