#pragma once

#include <QStringList>

#include <QCoroTask>

class QQuickView;

namespace lanmere {

// Where the host hands over control: the client starts in the host's window, whose engine
// finds the app's QML modules in `dataDir`. The arguments are kept; nothing reads them yet.
class AppEntry
{
public:
    // Runs the start-up; false when the root view cannot load (the module is missing or
    // broken). The window must outlive the client.
    static QCoro::Task<bool> start(QStringList arguments, QQuickView &window, QString dataDir);
    static const QStringList &arguments();
};

} // namespace lanmere
