#include "app_entry.h"

#include "bootstrap/bootstrap_native.h"
#include "bootstrap/desktop_bootstrap_steps.h"
#include "bootstrap/root_view.h"
#include "core/utils/scheduler.h"

namespace lanmere {

namespace {
QStringList &storedArguments()
{
    static QStringList args;
    return args;
}
} // namespace

QCoro::Task<bool> AppEntry::start(QStringList arguments, QQuickView &window, QString dataDir)
{
    storedArguments() = std::move(arguments);
    // The root view's QML compiles while the store opens and the server is found.
    RootView::preload(window, dataDir);
    BootstrapSteps steps = desktopBootstrapSteps(window, std::move(dataDir));
    QCoro::Task<bool> bootstrap = bootstrapApp(std::move(steps), Scheduler::global());
    co_return co_await bootstrap;
}

const QStringList &AppEntry::arguments()
{
    return storedArguments();
}

} // namespace lanmere
