#include "shared/widgets/avatar_crop_io.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include "core/utils/client_temp_folder.h"

namespace lanmere {

QCoro::Task<std::optional<QByteArray>> AvatarCropIo::readFileBytes(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_return file.readAll();
}

QImage AvatarCropIo::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(true);
    return reader.read();
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image, QString folder)
{
    if (image.isNull())
        co_return Saved{std::nullopt, QStringLiteral("empty picture")};
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink())
        co_return Saved{std::nullopt, QStringLiteral("cannot use folder ") + folder};
    // QTemporaryFile creates the name exclusively: two saves never share a file and nothing
    // already there is replaced.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("cropped_avatar_XXXXXX.jpg")));
    if (!file.open())
        co_return Saved{std::nullopt, file.errorString()};
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.flush())
        co_return Saved{std::nullopt, writer.errorString()};
    file.setAutoRemove(false);
    co_return Saved{file.fileName(), QString()};
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image)
{
    QCoro::Task<Saved> save = saveCroppedFile(std::move(image), clientTempFolder());
    co_return co_await std::move(save);
}

} // namespace lanmere
