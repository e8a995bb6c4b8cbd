#pragma once

#include <QString>

#include "bootstrap/bootstrap_native.h"

class QQuickView;

namespace lanmere {

class PluginRegistry;

// The desktop client's start-up steps over the host's window: the store in the documents
// folder, the process's window, toast, tray and hotkey services over the facilities the
// host's plug-ins installed, server discovery, the root view loaded from `dataDir` and the
// offline queue. The window and the registry must outlive everything these steps start.
BootstrapSteps desktopBootstrapSteps(QQuickView &window, const PluginRegistry &plugins, QString dataDir);

} // namespace lanmere
