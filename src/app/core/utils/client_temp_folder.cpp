/*
 * Builds the path by joining names only, without looking at the disk.
 */
#include "core/utils/client_temp_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace lanmere {

QString clientTempFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("lanmere"));
}

} // namespace lanmere
