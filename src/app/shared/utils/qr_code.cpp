#include "qr_code.h"

#include <qrencode.h>

#include <memory>

namespace lanmere {

std::optional<QrCode> QrCode::encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    // Byte mode over the whole text: an embedded NUL or any encoding stays exactly as given.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!symbol)
        return std::nullopt;
    const int size = symbol->width;
    QVector<bool> modules(qsizetype(size) * size);
    for (qsizetype i = 0; i < modules.size(); ++i)
        modules[i] = (symbol->data[i] & 1) != 0;
    return QrCode(size, std::move(modules));
}

} // namespace lanmere
