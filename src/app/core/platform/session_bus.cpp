/*
 * Picks the session bus by looking at the environment before any connection is made.
 */
#include "core/platform/session_bus.h"

#include <QFileInfo>

namespace lanmere {

QDBusConnection sessionBusIfConfigured()
{
    // Without XDG_RUNTIME_DIR this would be "/bus", hence the separate test for an empty variable
    // below.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFileInfo::exists(runtimeBus)))
        return QDBusConnection(QStringLiteral("lanmere.noSessionBus"));
    return QDBusConnection::sessionBus();
}

} // namespace lanmere
