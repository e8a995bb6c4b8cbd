#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "shared/utils/jpeg_file.h"

namespace lanmere {

// The file side of the avatar crop dialog.
class AvatarCropIo
{
public:
    // A picture larger than this many megabytes is refused rather than decoded.
    static constexpr int kAllocationLimitMb = 256;
    static constexpr int kJpegQuality = 92;

    // What saveCroppedFile gives: the written file's path, or the failure's text.
    using Saved = WrittenFile;

    // The file's bytes, read off the UI thread; nothing when it cannot be read.
    static QCoro::Task<std::optional<QByteArray>> readFileBytes(QString path);
    // The picture in `bytes`, turned as its EXIF orientation says; a null image when it
    // cannot be decoded or is too large.
    static QImage decode(const QByteArray &bytes);
    // Writes `image` as a JPEG under a new name ("cropped_avatar_" + a unique part + ".jpg")
    // in `folder`, created exclusively so no other file is ever replaced. The encoding and the
    // write run off the UI thread; the result arrives on the caller's thread.
    static QCoro::Task<Saved> saveCroppedFile(QImage image, QString folder);
    // Same, into the client's own temporary folder.
    static QCoro::Task<Saved> saveCroppedFile(QImage image);

private:
    static std::optional<QByteArray> readNow(const QString &path);
};

} // namespace lanmere
