/*
 * Sets the settings home page on a scripted backend and a provider container, so that a test can
 * open it and read back its rows, sheets and current route. The constructor scripts default
 * replies, waits for startup and only then takes the router and the auth service from the
 * container. A test may script other replies between construction and open(), which signs in,
 * loads the QML and settles. The lookup helpers search the loaded page by object name, so they are
 * of use only after open() has returned true.
 */
#pragma once

#include <QQuickItem>

#include <boost/json.hpp>

#include <memory>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");
inline const QString kDevicesPath = QStringLiteral("/api/v1/user/devices");
inline const QString kMePath = QStringLiteral("/api/v1/user/me");

// The settings home of Ada ("@ada"), routed at "/settings" or embedded in the desktop sidebar,
// on a router that follows only the route table. The server names itself with blank texts
// and knows three devices unless the test scripts it otherwise.
struct SettingsHomeScreen : ScreenFixture
{
    explicit SettingsHomeScreen(QSize size = QSize(480, 1080)) : ScreenFixture(size)
    {
        // Comes before the router is first read below, so that the container hands out the
        // table-only one.
        useTableOnlyRouter(container);
        answerSettings(R"({"code":0,"message":"ok","data":{"system_name":"","system_version":""}})");
        boost::json::array devices{boost::json::object{{"device_id", "a"}}, boost::json::object{{"device_id", "b"}},
                                   boost::json::object{{"device_id", "c"}}};
        backend.setRoute("GET", kDevicesPath, FakeReply::envelope(0, "ok", boost::json::object{{"devices", devices}}));
        waitForStartup();
        router = container.read(appRouterProvider);
        router->go(QStringLiteral("/settings"));
        auth = container.read(authServiceProvider);
        user.id = QStringLiteral("1");
        user.uuid = QStringLiteral("uuid-1");
        user.nickname = QStringLiteral("Ada");
        user.username = QStringLiteral("ada");
    }
    // Unloads here because the members below, haptics among them, are destroyed before the base
    // class destructor runs.
    ~SettingsHomeScreen() { unload(); }

    void answerSettings(const char *body) { backend.setRoute("GET", kSettingsPath, FakeReply::jsonText(body)); }
    void signIn() { signInAs(container, user); }
    bool open(bool embedded, bool signedIn = true)
    {
        // The session starts before the page loads, so the page is built with the user already
        // known; pass false to open it signed out.
        if (signedIn)
            signIn();
        if (!load(QStringLiteral("Lanmere.Settings"), QStringLiteral("SettingsPage"), {{QStringLiteral("embedded"), embedded}}))
            return false;
        settle();
        return true;
    }
    void setLanguage(AppLanguage language)
    {
        container.read(languageProvider)->setLanguage(language);
        settle();
    }

    QString text(const QString &objectName) const
    {
        QQuickItem *item = find(objectName);
        // A marker instead of an empty string, since blank texts are a valid result with the
        // default reply.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    // The value text at the end of an entry's row.
    QString valueOf(const char *key) const
    {
        // The rows share the object name "settingsValue", so the search is narrowed to the row of
        // this key.
        const QList<QQuickItem *> values = findAll(QStringLiteral("settingsValue"), entry(key));
        return values.isEmpty() ? QStringLiteral("<missing>") : values.first()->property("text").toString();
    }
    QQuickItem *entry(const char *key) const { return find(QStringLiteral("settingsEntry_") + QLatin1String(key)); }
    bool isOpen(const char *sheet) const
    {
        // A popup is a QObject but not an item, hence findObject() and not find().
        QObject *popup = findObject(QString::fromLatin1(sheet));
        return popup && popup->property("opened").toBool();
    }
    DesktopProfileRef panel() { return container.read(desktopProfileProvider)->state(); }
    // constLast() needs a page on the stack; the go() in the constructor puts one there.
    const RoutePage &top() const { return router->pages().constLast().route; }
    void grab(const QString &name)
    {
        // Keeps a hover highlight out of the pictures.
        movePointerAway();
        grabBothThemes(name);
    }

    RecordingHaptics haptics;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AuthService> auth;
    User user;
};

} // namespace lanmere::testing
