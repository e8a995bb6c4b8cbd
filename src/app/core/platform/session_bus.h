#pragma once

#include <QDBusConnection>

namespace lanmere {

// The session bus when one is configured, else a disconnected connection. Never starts a
// bus (autolaunch could block start-up).
QDBusConnection sessionBusIfConfigured();

} // namespace lanmere
