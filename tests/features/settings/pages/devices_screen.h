/*
 * Runs the devices page against scripted replies. The callback handed to SettingsScreen stores the
 * device id and sets the routes, open() loads the page, and tests then read its rows or click
 * inside one device's tile. DeviceService keeps state beyond a single screen, so it is reset both
 * in the set-up and in the destructor.
 */
#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "core/services/device_service.h"
#include "features/settings/pages/devices_page/devices_view_model.h"
#include "features/settings/pages/settings_screen.h"

namespace lanmere::testing {

// The devices page with this installation's id kOwnDeviceId and the server's version given.
struct DevicesScreen : SettingsScreen
{
    static inline const QString kOwnDeviceId = QStringLiteral("own-device");
    static inline const QString kDevices = QStringLiteral("/api/v1/user/devices");

    explicit DevicesScreen(const QByteArray &devicesReply, const char *version = "2.4.0")
        : SettingsScreen(QSize(520, 1150), [&](ScreenFixture &screen) {
              DeviceService::resetForTesting();
              screen.platform.preferences.setString(DeviceService::kDeviceIdKey, kOwnDeviceId);
              // The version is spliced into the JSON unescaped, so it must hold no quotes or
              // backslashes; "2.4.0" gives {"system_version":"2.4.0"} as the data.
              screen.backend.setRoute("GET", QStringLiteral("/api/v1/app/settings"),
                                      FakeReply::jsonText(std::string(R"({"code":0,"data":{"system_version":")") + version
                                                          + R"("}})"));
              screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(devicesReply.toStdString()));
          })
    {
    }
    ~DevicesScreen()
    {
        // The page goes first, so that it no longer uses the service when that is reset.
        screen.unload();
        DeviceService::resetForTesting();
    }

    bool open(bool embedded = false) { return SettingsScreen::open("DevicesPage", embedded); }
    // The next load answers `reply`, once the client's repeat window has passed.
    void serve(const QByteArray &reply)
    {
        screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(reply.toStdString()));
        screen.clock.advance(std::chrono::milliseconds(400));
    }

    DevicesViewModel *model() const { return screen.page()->findChild<DevicesViewModel *>(); }
    // The other sessions' rows as "title | subtitle", top to bottom.
    QStringList rows() const
    {
        QStringList rows;
        for (QQuickItem *row : screen.findAll(QStringLiteral("deviceSessionRow")))
            rows.append(row->property("text").toString() + QStringLiteral(" | ") + row->property("subtitle").toString());
        return rows;
    }
    QQuickItem *tile(const QString &deviceId) const { return screen.find(QStringLiteral("deviceSession_") + deviceId); }
    bool clickIn(const QString &deviceId, const char *name) const
    {
        // The search stays inside the tile, because other rows can hold buttons of the same name.
        // Clicking changes the fixture, hence the cast in this const method; the screen object
        // itself must not be const.
        const QList<QQuickItem *> found = screen.findAll(QString::fromLatin1(name), tile(deviceId));
        return !found.isEmpty() && const_cast<ScreenFixture &>(screen).clickItem(found.first());
    }
};

} // namespace lanmere::testing
