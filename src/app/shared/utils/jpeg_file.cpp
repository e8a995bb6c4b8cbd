/*
 * Encodes an image into a uniquely named temporary file, which stays on disk only once encoding
 * and flushing have both succeeded.
 */
#include "shared/utils/jpeg_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

namespace lanmere {

WrittenFile writeJpegFile(const QImage &image, const QString &folder, const QString &pattern, int quality)
{
    if (image.isNull())
        return WrittenFile{std::nullopt, QStringLiteral("empty picture")};
    // mkpath() also succeeds for a folder that exists already; a folder that is itself a symbolic
    // link is refused.
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink())
        return WrittenFile{std::nullopt, QStringLiteral("cannot use folder ") + folder};
    QTemporaryFile file(QDir(folder).filePath(pattern));
    if (!file.open())
        return WrittenFile{std::nullopt, file.errorString()};
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.flush())
        return WrittenFile{std::nullopt, writer.errorString()};
    // Up to here QTemporaryFile deletes the file when it goes out of scope, so a failed write
    // leaves nothing behind.
    file.setAutoRemove(false);
    return WrittenFile{file.fileName(), QString()};
}

} // namespace lanmere
