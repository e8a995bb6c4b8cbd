#pragma once

#include <QString>

#include "bootstrap/bootstrap_native.h"

class QQuickView;

namespace lanmere {

// The desktop client's start-up steps over the host's window: the store in the documents
// folder, the process's window, toast, tray and hotkey services over this desktop's
// facilities, server discovery, the root view loaded from `dataDir` and the offline queue.
// The window must outlive everything these steps start.
BootstrapSteps desktopBootstrapSteps(QQuickView &window, QString dataDir);

} // namespace lanmere
