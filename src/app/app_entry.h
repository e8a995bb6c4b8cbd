#pragma once

#include <QStringList>

namespace lanmere {

// Where the host hands over control. The arguments are kept for the application's
// start-up; nothing reads them yet.
class AppEntry
{
public:
    static void start(QStringList arguments);
    static const QStringList &arguments();
};

} // namespace lanmere
