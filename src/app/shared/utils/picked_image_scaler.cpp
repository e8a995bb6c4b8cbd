#include "shared/utils/picked_image_scaler.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <QCoroFuture>

#include "core/utils/off_thread.h"
#include "shared/widgets/avatar_crop_io.h"

namespace lanmere {

std::optional<QByteArray> PickedImageScaler::scaledBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    const QImage picture = AvatarCropIo::decode(bytes);
    if (picture.isNull())
        return std::nullopt;
    if (picture.width() <= kMaxSide && picture.height() <= kMaxSide)
        return bytes;

    const QImage scaled = picture.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage flat(scaled.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, scaled);
    painter.end();

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(flat))
        return std::nullopt;
    return jpeg;
}

QCoro::Task<std::optional<QByteArray>> PickedImageScaler::scale(QString path)
{
    QFuture<std::optional<QByteArray>> scaling = runOffThread([path = std::move(path)] { return scaledBytes(path); });
    co_return co_await scaling;
}

} // namespace lanmere
