#include "library_warm_up.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// Names without prefix and suffix, QLibrary adds the platform's. QLibrary's destructor leaves
// a loaded library loaded.
void loadAll(const QStringList &files)
{
    for (const QString &file : files)
        QLibrary(file).load();
}

QString qmlPlugin(const char *path)
{
    return QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QLatin1Char('/') + QLatin1String(path);
}

} // namespace

void loadStartUpLibraries()
{
    loadAll({qmlPlugin("QtQml/WorkerScript/workerscriptplugin")});
}

void loadFirstPageLibraries()
{
    loadAll({
        qmlPlugin("QtQuick/Shapes/qmlshapesplugin"),
        qmlPlugin("QtQuick/Templates/qtquicktemplates2plugin"),
        qmlPlugin("QtQuick/Controls/Basic/qtquickcontrols2basicstyleplugin"),
    });
    QLibrary(QStringLiteral("secret-1"), 0).load();
    QLibrary(QStringLiteral("crypto"), 3).load();
}
