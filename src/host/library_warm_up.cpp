#include "library_warm_up.h"

#include <QDebug>
#include <QLibrary>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// A library that does not load costs nothing here: its user loads it again later and reports
// what that means. The note says which warm-up no longer happens, for a packager who moved it.
void load(QLibrary &&library)
{
    if (!library.load())
        qInfo().noquote() << "start-up warm-up skipped:" << library.errorString();
}

// Names without prefix and suffix, QLibrary adds the platform's. QLibrary's destructor leaves
// a loaded library loaded.
void loadAll(const QStringList &files)
{
    for (const QString &file : files)
        load(QLibrary(file));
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
    load(QLibrary(QStringLiteral("secret-1"), 0));
    load(QLibrary(QStringLiteral("crypto"), 3));
}
