#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace lanmere::testing {

// The project's source root, for the tests that read the sources themselves.
QString sourceRoot();

// The text of every file under `folders` (paths from the source root) whose name matches one
// of `nameFilters`, keyed by its path from the source root. A file that cannot be read stops
// the test: a scan that skipped it would pass for the wrong reason.
QMap<QString, QString> readSources(const QStringList &folders, const QStringList &nameFilters);

} // namespace lanmere::testing
