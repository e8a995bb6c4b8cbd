#pragma once

#include <QStringList>

#include <QCoroTask>

class QQuickView;

namespace lanmere {

class PluginRegistry;

// Where the host hands over control: the client starts in the host's window, whose engine
// finds the app's QML modules in `dataDir`, over the platform facilities the host's plug-ins
// installed. The arguments are kept; nothing reads them yet.
class AppEntry
{
public:
    // Runs the start-up; false when the root view cannot load (the module is missing or
    // broken). The window and the registry must outlive the client.
    static QCoro::Task<bool> start(QStringList arguments, QQuickView &window, const PluginRegistry &plugins,
                                   QString dataDir);
    static const QStringList &arguments();
    // After the event loop: everything that must outlast the process reaches the disk (the
    // workers' file writes end, the store closes, unfinished downloads leave no part file),
    // so the host may end the process without taking the rest apart.
    static void closeForExit();
};

} // namespace lanmere
