#pragma once

#include <QtTest>

#include <boost/json.hpp>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/utils/json/json_write.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// A sign-in screen's world: the fake backend, the manual clock, a session that has settled
// signed out and a router that follows only the route table, at "/login".
struct AuthPageFixture
{
    AuthPageFixture()
    {
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        auth = screen.container.read(authServiceProvider);
        screen.waitForStartup();
        router->go(QStringLiteral("/login"));
    }

    static QString apiPath(const char *path) { return QStringLiteral("/api/v1") + QLatin1String(path); }

    void answer(const char *method, const char *path, FakeReply reply)
    {
        screen.backend.setRoute(method, apiPath(path), std::move(reply));
    }

    qsizetype requestCount(const char *path) const { return screen.backend.requestsTo(apiPath(path)).size(); }

    // The JSON body of the last request to `path`.
    boost::json::object body(const char *path) const
    {
        return boost::json::parse(screen.backend.requestsTo(apiPath(path)).constLast().body.toStdString()).as_object();
    }

    static QString textOf(const boost::json::value &value) { return QString::fromUtf8(value.as_string().c_str()); }

    QString topPage() const { return router->pages().constLast().route.page; }

    // What a label or field of the loaded page shows.
    QString shown(const char *objectName) const
    {
        return screen.find(QString::fromLatin1(objectName))->property("text").toString();
    }

    bool visible(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }

    ScreenFixture screen;
    RecordingHaptics haptics;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AuthService> auth;
};

} // namespace lanmere::testing
