#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <chrono>

#include "core/services/desktop_notification_service/toast_facility.h"

namespace lanmere {

// Toasts through the desktop's notifications server (org.freedesktop.Notifications on the
// session bus). Every call is asynchronous and limited to `callLimit`, so a missing or hung
// server costs the start-up at most that. The server gives toasts its own ids: ours map to
// its, so a toast shown again under one of our ids replaces the one on screen. A click is
// the server's "default" action. Bodies are escaped when the server reads markup in them.
class FreedesktopToastFacility final : public QObject, public ToastFacility
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultCallLimit{1000};

    // `bus` may be disconnected: the facility then never initialises.
    explicit FreedesktopToastFacility(QDBusConnection bus, std::chrono::milliseconds callLimit = kDefaultCallLimit,
                                      QObject *parent = nullptr);

    QCoro::Task<bool> initialize(ToastRegistration registration, ResponseHandler onResponse) override;
    QCoro::Task<bool> show(Toast toast) override;
    QCoro::Task<bool> cancel(int id) override;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    void forgetServerId(uint serverId);

    QDBusConnection m_bus;
    int m_callLimitMs;
    bool m_connectedSignals = false;
    bool m_escapeBody = false;
    ResponseHandler m_onResponse;
    QHash<int, uint> m_serverIdByOurs;
    QHash<uint, QString> m_payloadByServerId;
};

} // namespace lanmere
