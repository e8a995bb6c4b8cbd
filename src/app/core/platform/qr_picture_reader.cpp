// Results give their text as UTF-8, the form this ZXing moves to.
#define ZX_USE_UTF8

#include "core/platform/qr_picture_reader.h"

#include <QImageReader>

#include <ZXing/ReadBarcode.h>

namespace lanmere::qr_picture_reader {

std::optional<QStringList> readFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMb);
    // Photos keep their EXIF orientation, so a code shot sideways is read upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return readImage(image);
}

QStringList readImage(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    QStringList texts;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            texts.append(QString::fromStdString(result.text()));
    }
    return texts;
}

} // namespace lanmere::qr_picture_reader
