#include "library_warm_up.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QStringList>
#include <QThread>

namespace {

// In the order start-up needs them. Names without prefix and suffix: QLibrary adds the
// platform's. A library that stays loaded is never unloaded by QLibrary's destructor.
void loadStartUpLibraries()
{
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString qml = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    const QStringList files = {
        plugins + QStringLiteral("/sqldrivers/qsqlite"),
        qml + QStringLiteral("/QtQml/WorkerScript/workerscriptplugin"),
        qml + QStringLiteral("/QtQuick/Templates/qtquicktemplates2plugin"),
        qml + QStringLiteral("/QtQuick/Controls/Basic/qtquickcontrols2basicstyleplugin"),
        qml + QStringLiteral("/QtQuick/Shapes/qmlshapesplugin"),
    };
    for (const QString &file : files)
        QLibrary(file).load();
    QLibrary(QStringLiteral("secret-1"), 0).load();
}

} // namespace

LibraryWarmUp::LibraryWarmUp() : m_worker(QThread::create(&loadStartUpLibraries))
{
    m_worker->start();
}

LibraryWarmUp::~LibraryWarmUp()
{
    m_worker->wait();
}
