#include <QApplication>
#include <QDir>
#include <QTimer>
#include <optional>
#include <string>

#include <QCoroTask>

#include "app_entry.h"
#include "bootstrap/plugin_registry.h"
#include "font_warm_up.h"
#include "host_window.h"
#include "library_warm_up.h"
#include "platform/host_platform.h"
#include "plugin_registrant.h"
#include "process_end.h"
#include "share_context_warm_up.h"
#include "lanmere_build_config.h"
#include "quit_on_signal.h"
#include "startup_trace.h"
#include "warm_up.h"

#ifdef Q_OS_WIN
#include "platform/win32_platform.h"
#include "window_theme_follower.h"
#endif

namespace {

QStringList toQStrings(const std::vector<std::string> &texts)
{
    QStringList strings;
    for (const std::string &text : texts)
        strings.append(QString::fromStdString(text));
    return strings;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before the application, and only Windows has anything to do here: its console, then the
    // UI thread's COM apartment, which Qt's own OLE start joins.
    lanmere::host::attachConsole();
    const lanmere::host::ComApartment comApartment;
    // All Qt WebEngine needs of the host, and only before the application exists: the web
    // views load the engine itself with their pages.
    ShareContextWarmUp::holdPlace();
    // What the plug-ins install lives as long as the process's services may use it.
    lanmere::PluginRegistry plugins;
    QApplication application(argc, argv);
    ShareContextWarmUp shareContext;
    const WarmUp libraries(&loadStartUpLibraries);
    const WarmUp fonts(&readFontList);
    std::optional<WarmUp> pageLibraries;
    QApplication::setApplicationName(QString::fromUtf8(lanmere::build::productName));
    QApplication::setApplicationVersion(QString::fromUtf8(lanmere::build::versionText));
    QApplication::setOrganizationName(QString::fromUtf8(lanmere::build::productName));
    quitOnTerminationSignals();
    const bool tracing = qEnvironmentVariableIsSet("LANMERE_TRACE_STARTUP");

    // After the application has taken its own options out of argv.
    QStringList arguments = toQStrings(lanmere::host::entryArguments(argc, argv));

    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    HostWindow window;
    window.create();
#ifdef Q_OS_WIN
    // Qt rounds the scaled origin and size; the first native geometry truncates them.
    lanmere::host::win32::placeWindow(reinterpret_cast<void *>(window.winId()), HostWindow::kInitialX,
                                      HostWindow::kInitialY, HostWindow::kInitialWidth, HostWindow::kInitialHeight);
    const WindowThemeFollower themeFollower(window);
#endif
    shareContext.start();
    lanmere::registerAllPlugins(plugins);
    if (tracing)
        trace("plugins registered");
    QObject::connect(&window, &HostWindow::firstFrameShown,
                     [&pageLibraries] { pageLibraries.emplace(&loadFirstPageLibraries); });
    if (tracing) {
        QObject::connect(&window, &HostWindow::firstFrameShown, [] { trace("first frame"); });
        traceSplashDrawn(window);
    }
    // Started from the event loop, so an early failure can still end it.
    QTimer::singleShot(0, &window, [&window, &plugins, arguments = std::move(arguments), dataDir, tracing]() mutable {
        QCoro::connect(lanmere::AppEntry::start(std::move(arguments), window, plugins, dataDir), &window,
                       [&window, tracing](bool started) {
                           if (!started)
                               QCoreApplication::exit(1);
                           else if (tracing) {
                               traceArguments(lanmere::AppEntry::arguments());
                               traceLocations(window);
                           }
                       });
    });
    const int code = QApplication::exec();
    lanmere::AppEntry::closeForExit();
    if (!tearsDownAtExit())
        endProcess(code);
    return code;
}
