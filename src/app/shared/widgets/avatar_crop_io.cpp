#include "shared/widgets/avatar_crop_io.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <QCoroFuture>

#include "core/utils/client_temp_folder.h"
#include "core/utils/off_thread.h"

namespace lanmere {

std::optional<QByteArray> AvatarCropIo::readNow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QCoro::Task<std::optional<QByteArray>> AvatarCropIo::readFileBytes(QString path)
{
    QFuture<std::optional<QByteArray>> reading = runOffThread([path = std::move(path)] { return readNow(path); });
    co_return co_await reading;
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

AvatarCropIo::Saved AvatarCropIo::saveNow(const QImage &image, const QString &folder)
{
    if (image.isNull())
        return Saved{std::nullopt, QStringLiteral("empty picture")};
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink())
        return Saved{std::nullopt, QStringLiteral("cannot use folder ") + folder};
    // QTemporaryFile creates the name exclusively: two saves never share a file and nothing
    // already there is replaced.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("cropped_avatar_XXXXXX.jpg")));
    if (!file.open())
        return Saved{std::nullopt, file.errorString()};
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.flush())
        return Saved{std::nullopt, writer.errorString()};
    file.setAutoRemove(false);
    return Saved{file.fileName(), QString()};
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image, QString folder)
{
    QFuture<Saved> saving =
        runOffThread([image = std::move(image), folder = std::move(folder)] { return saveNow(image, folder); });
    co_return co_await saving;
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image)
{
    QCoro::Task<Saved> save = saveCroppedFile(std::move(image), clientTempFolder());
    co_return co_await std::move(save);
}

} // namespace lanmere
