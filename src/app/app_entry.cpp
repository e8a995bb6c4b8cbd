#include "app_entry.h"

namespace lanmere {

namespace {
QStringList &storedArguments()
{
    static QStringList args;
    return args;
}
} // namespace

void AppEntry::start(QStringList arguments)
{
    storedArguments() = std::move(arguments);
}

const QStringList &AppEntry::arguments()
{
    return storedArguments();
}

} // namespace lanmere
