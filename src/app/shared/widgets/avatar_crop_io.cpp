/*
 * Reads, decodes and writes the pictures of the avatar crop. File access and JPEG encoding are
 * handed to runOffThread() and awaited, while decode() is a plain call that works on the thread of
 * its caller. Failures come back as values: no bytes, a null image or a Saved without a path.
 */
#include "shared/widgets/avatar_crop_io.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <QCoroFuture>

#include "core/utils/client_temp_folder.h"
#include "core/utils/off_thread.h"

namespace lanmere {

std::optional<QByteArray> AvatarCropIo::readNow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array rather than nullopt; it is decode() that then fails with
    // a null image.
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
    // At 4 bytes a pixel a 9000 x 9000 picture needs about 309 MB and comes back null. The limit
    // is static in QImageReader, so setting it here sets it for all readers of the application.
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(true);
    return reader.read();
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image, QString folder)
{
    QFuture<Saved> saving =
        runOffThread([image = std::move(image), folder = std::move(folder)] {
            // Created exclusively under a fresh name: two saves never share a file.
            return writeJpegFile(image, folder, QStringLiteral("cropped_avatar_XXXXXX.jpg"), kJpegQuality);
        });
    co_return co_await saving;
}

QCoro::Task<AvatarCropIo::Saved> AvatarCropIo::saveCroppedFile(QImage image)
{
    QCoro::Task<Saved> save = saveCroppedFile(std::move(image), clientTempFolder());
    co_return co_await std::move(save);
}

} // namespace lanmere
