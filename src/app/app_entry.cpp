#include "app_entry.h"

#include <QThreadPool>

#include "bootstrap/bootstrap_native.h"
#include "bootstrap/desktop_bootstrap_steps.h"
#include "bootstrap/root_view.h"
#include "core/services/storage/isar_service.h"
#include "core/utils/scheduler.h"
#include "shared/utils/web_file_download.h"

namespace lanmere {

namespace {
QStringList &storedArguments()
{
    static QStringList args;
    return args;
}
} // namespace

QCoro::Task<bool> AppEntry::start(QStringList arguments, QQuickView &window, const PluginRegistry &plugins,
                                  QString dataDir)
{
    storedArguments() = std::move(arguments);
    // The root view's QML compiles while the store opens and the server is found.
    RootView::preload(window, dataDir);
    BootstrapSteps steps = desktopBootstrapSteps(window, plugins, std::move(dataDir));
    QCoro::Task<bool> bootstrap = bootstrapApp(std::move(steps), Scheduler::global());
    co_return co_await bootstrap;
}

void AppEntry::closeForExit()
{
    QThreadPool::globalInstance()->waitForDone();
    WebFileDownload::removeUnfinishedParts();
    IsarService::closeAtExit();
}

const QStringList &AppEntry::arguments()
{
    return storedArguments();
}

} // namespace lanmere
