#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app_entry.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "host_window.h"
#include "lanmere_build_config.h"
#include "quit_on_signal.h"

namespace {

void trace(const QByteArray &line)
{
    std::fputs(("lanmere: " + line + "\n").constData(), stdout);
    std::fflush(stdout);
}

// The first frame and every page location, for the start-up test.
void traceStartup(HostWindow &window)
{
    QObject::connect(&window, &HostWindow::firstFrameShown, [] { trace("first frame"); });
    const std::shared_ptr<lanmere::AppRouter> router = window.container().read(lanmere::appRouterProvider);
    trace("location " + router->location().toUtf8());
    QObject::connect(router.get(), &lanmere::AppRouter::locationChanged, router.get(),
                     [router = router.get()] { trace("location " + router->location().toUtf8()); });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(lanmere::build::productName));
    QApplication::setApplicationVersion(QString::fromUtf8(lanmere::build::versionText));
    QApplication::setOrganizationName(QString::fromUtf8(lanmere::build::productName));
    quitOnTerminationSignals();

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst(); // the program path
    lanmere::AppEntry::start(std::move(arguments));

    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    HostWindow window(dataDir);
    if (qEnvironmentVariableIsSet("LANMERE_TRACE_STARTUP"))
        traceStartup(window);
    if (!window.load())
        return 1;
    window.show();
    return QApplication::exec();
}
