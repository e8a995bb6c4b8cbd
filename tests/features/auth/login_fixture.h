/*
 * Puts the login page on a fake backend, with canned JSON for its requests. Constructing a
 * LoginFixture fixes the device name, swaps the router, waits for startup and goes to /login. A
 * test then sets its backend routes and calls load(), after which viewModel and the lookups by
 * object name can be used. The device name source is static state, so it is reset both before and
 * after a test.
 */
#pragma once

#include <QtTest>

#include <boost/json/object.hpp>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/device_service.h"
#include "features/auth/pages/login_view_model.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kLoginPath = QStringLiteral("/api/v1/auth/login");
inline const QString kVerifyPath = QStringLiteral("/api/v1/auth/device-lock/verify");
inline const QString kQrCreatePath = QStringLiteral("/api/v1/auth/qr-login/create");
inline const QString kUserMePath = QStringLiteral("/api/v1/user/me");

inline boost::json::object userJson(const char *uuid)
{
    return boost::json::object{{"id", 7},
                               {"uuid", uuid},
                               {"username", "alice"},
                               {"nickname", "小明"},
                               {"created_at", "2024-03-01T10:00:00Z"}};
}

// A successful sign-in: code 0, with the token and the user side by side in the data.
inline FakeReply sessionReply()
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"token", "tok-alice"}, {"user", userJson("u-alice")}});
}

// The login page alone over a router that only follows the route table, so every navigation
// seen is the page's own; the session service is the real one over the fake backend.
struct LoginFixture
{
    // Members go in reverse order, so router and auth are released before the screen that owns
    // their container.
    RecordingHaptics haptics;
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AuthService> auth;
    // Null until load() has succeeded.
    LoginViewModel *viewModel = nullptr;

    explicit LoginFixture(QSize windowSize = QSize(1280, 760)) : screen(windowSize)
    {
        // Clears what an earlier test may have left before the fixed name goes in.
        DeviceService::resetForTesting();
        DeviceService::setNameSource([] { return std::optional<QString>(QStringLiteral("书房电脑")); });
        // Must come before the first read of the router below, which is to give the replacement.
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        auth = screen.container.read(authServiceProvider);
        screen.waitForStartup();
        router->go(QStringLiteral("/login"));
    }
    ~LoginFixture() { DeviceService::resetForTesting(); }

    bool load()
    {
        if (!screen.load(QStringLiteral("Lanmere.Auth"), QStringLiteral("LoginPage")))
            return false;
        viewModel = screen.find<LoginViewModel>(QStringLiteral("loginViewModel"));
        return viewModel != nullptr;
    }
    // The item must exist, so call this after load().
    QString text(const char *objectName) const
    {
        return screen.find(QString::fromLatin1(objectName))->property("text").toString();
    }
    // A missing item counts as not shown, as does one inside a hidden parent.
    bool shows(const char *objectName) const
    {
        const QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }
    // The device-lock dialog is a popup, not an item.
    bool dialogOpen() const
    {
        const QObject *dialog = screen.findObject(QStringLiteral("deviceLockDialog"));
        // A popup reports "opened" once its enter transition is over, so wait for this instead of
        // checking it right after the trigger.
        return dialog && dialog->property("opened").toBool();
    }
    bool agree() { return screen.click(QStringLiteral("agreementBox")); }
};

} // namespace lanmere::testing
