#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace lanmere {

// What writeJpegFile gives: the written file's path, or the failure's text.
struct WrittenFile
{
    std::optional<QString> path;
    QString error;
};

// Writes `image` as a JPEG of `quality` under a new name made from `pattern` (its "XXXXXX"
// becomes a unique part) in `folder`, created when missing. The file is created exclusively,
// so no other file is ever replaced. Blocking: call it off the UI thread.
WrittenFile writeJpegFile(const QImage &image, const QString &folder, const QString &pattern, int quality);

} // namespace lanmere
