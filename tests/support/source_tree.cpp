/*
 * Takes the folder above the tests' sources as the project root and reads matching files below it
 * into a map sorted by path.
 */
#include "support/source_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "support/test_paths.h"

namespace lanmere::testing {

QString sourceRoot()
{
    return QDir::cleanPath(testsSourceDir() + QStringLiteral("/.."));
}

QMap<QString, QString> readSources(const QStringList &folders, const QStringList &nameFilters)
{
    QMap<QString, QString> sources;
    const QDir root(sourceRoot());
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), nameFilters, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            // A file reached through two overlapping folders has the same relative path both
            // times, so it is kept once.
            sources.insert(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
    }
    return sources;
}

} // namespace lanmere::testing
