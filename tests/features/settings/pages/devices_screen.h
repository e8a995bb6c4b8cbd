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
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// The devices page under the dialog host, on a router that follows only the route table (at
// "/home" with the page pushed over it), this installation's id kOwnDeviceId, the server's
// version given, a signed-in session and bars shown.
struct DevicesScreen
{
    static inline const QString kOwnDeviceId = QStringLiteral("own-device");
    static inline const QString kDevices = QStringLiteral("/api/v1/user/devices");

    ScreenFixture screen{QSize(520, 1150)};
    RecordingHaptics haptics;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<AppRouter> router;
    std::unique_ptr<ShownBars> shown;

    explicit DevicesScreen(const QByteArray &devicesReply, const char *version = "2.4.0")
    {
        DeviceService::resetForTesting();
        screen.platform.preferences.setString(DeviceService::kDeviceIdKey, kOwnDeviceId);
        useTableOnlyRouter(screen.container);
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/app/settings"),
                                FakeReply::jsonText(std::string(R"({"code":0,"data":{"system_version":")") + version + R"("}})"));
        screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(devicesReply.toStdString()));
        screen.waitForStartup();
        signIn(screen.container);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        dialogs = screen.container.read(appDialogsProvider);
        router = screen.container.read(appRouterProvider);
        router->go(QStringLiteral("/home"));
    }
    ~DevicesScreen()
    {
        screen.unload();
        bars->removeHost();
        DeviceService::resetForTesting();
    }

    bool open(bool embedded = false)
    {
        if (!embedded)
            pushed.emplace(router->pushPage(QStringLiteral("DevicesPage"), {{QStringLiteral("embedded"), false}}));
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "DevicesPage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }
    // The next load answers `reply`, once the client's repeat window has passed.
    void serve(const QByteArray &reply)
    {
        screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(reply.toStdString()));
        screen.clock.advance(std::chrono::milliseconds(400));
    }

    DevicesViewModel *model() const { return screen.page()->findChild<DevicesViewModel *>(); }
    QString text(const char *name, const char *property = "text") const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    bool shows(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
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
        const QList<QQuickItem *> found = screen.findAll(QString::fromLatin1(name), tile(deviceId));
        return !found.isEmpty() && const_cast<ScreenFixture &>(screen).clickItem(found.first());
    }
    QString dialogTitle() const
    {
        return dialogs->state().isEmpty() ? QString()
                                          : dialogs->state().constLast().properties.value(QStringLiteral("title")).toString();
    }
    QString dialogMessage() const
    {
        return dialogs->state().isEmpty()
                   ? QString()
                   : dialogs->state().constLast().properties.value(QStringLiteral("message")).toString();
    }
    void answer(const char *button)
    {
        QVERIFY2(screen.click(QString::fromLatin1(button)), button);
        screen.settle();
    }

    std::optional<QCoro::Task<QVariant>> pushed;
};

} // namespace lanmere::testing
