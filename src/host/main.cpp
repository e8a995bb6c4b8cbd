#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app_entry.h"
#include "host_window.h"
#include "lanmere_build_config.h"
#include "quit_on_signal.h"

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
    if (qEnvironmentVariableIsSet("LANMERE_TRACE_STARTUP")) {
        QObject::connect(&window, &HostWindow::firstFrameShown, [] {
            std::fputs("lanmere: first frame\n", stdout);
            std::fflush(stdout);
        });
    }
    if (!window.load())
        return 1;
    window.show();
    return QApplication::exec();
}
