#include <QApplication>
#include <QDir>
#include <QTimer>
#include <optional>

#include <QCoroTask>

#include "app_entry.h"
#include "font_warm_up.h"
#include "host_window.h"
#include "library_warm_up.h"
#include "process_end.h"
#include "lanmere_build_config.h"
#include "quit_on_signal.h"
#include "startup_trace.h"
#include "warm_up.h"

int main(int argc, char *argv[])
{
    // All Qt WebEngine needs of the host, and only before the application exists: the web
    // views load the engine itself with their pages.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const WarmUp libraries(&loadStartUpLibraries);
    const WarmUp fonts(&readFontList);
    std::optional<WarmUp> pageLibraries;
    QApplication::setApplicationName(QString::fromUtf8(lanmere::build::productName));
    QApplication::setApplicationVersion(QString::fromUtf8(lanmere::build::versionText));
    QApplication::setOrganizationName(QString::fromUtf8(lanmere::build::productName));
    quitOnTerminationSignals();
    const bool tracing = qEnvironmentVariableIsSet("LANMERE_TRACE_STARTUP");

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst(); // the program path

    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    HostWindow window;
    QObject::connect(&window, &HostWindow::firstFrameShown,
                     [&pageLibraries] { pageLibraries.emplace(&loadFirstPageLibraries); });
    if (tracing) {
        QObject::connect(&window, &HostWindow::firstFrameShown, [] { trace("first frame"); });
        traceSplashDrawn(window);
    }
    // Started from the event loop, so an early failure can still end it.
    QTimer::singleShot(0, &window, [&window, arguments = std::move(arguments), dataDir, tracing]() mutable {
        QCoro::connect(lanmere::AppEntry::start(std::move(arguments), window, dataDir), &window,
                       [&window, tracing](bool started) {
                           if (!started)
                               QCoreApplication::exit(1);
                           else if (tracing)
                               traceLocations(window);
                       });
    });
    const int code = QApplication::exec();
    lanmere::AppEntry::closeForExit();
    if (!tearsDownAtExit())
        endProcess(code);
    return code;
}
