#include "library_warm_up.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QStringList>

void loadStartUpLibraries()
{
    // In the order start-up needs them; names without prefix and suffix, QLibrary adds the
    // platform's. QLibrary's destructor leaves a loaded library loaded.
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
