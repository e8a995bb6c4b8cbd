#include "core/utils/qt_image_compressor.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace lanmere {

ImageCompressor &ImageCompressor::platform()
{
    static QtImageCompressor compressor;
    return compressor;
}

bool QtImageCompressor::compressToJpeg(const QString &source, const QString &target)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    // Decoded at the size it is sent at, so a huge photo never sits in memory whole.
    QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > kMaxSide) {
        // A square bound: the same before and after the orientation turns the picture.
        size.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    if (image.isNull() || image.hasAlphaChannel())
        return false;
    QImageWriter writer(target, "jpeg");
    writer.setQuality(kQuality);
    if (writer.write(image))
        return true;
    QFile::remove(target);
    return false;
}

} // namespace lanmere
