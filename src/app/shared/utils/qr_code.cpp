/*
 * Encodes text into a square grid of dark and light modules through libqrencode, looked up at run
 * time, so encode() has to check for the library first.
 */
#include "qr_code.h"

#include <qrencode.h>

#include <memory>

#include "core/platform/late_bound_library.h"

namespace lanmere {

namespace {

// A library function called through the table has to be listed here.
#define LANMERE_LIBQRENCODE_FUNCTIONS(X) X(QRcode_encodeData) X(QRcode_free)
LANMERE_LATE_BOUND_TABLE(LibQrencode, "libqrencode.so.4", "QR codes cannot be drawn", LANMERE_LIBQRENCODE_FUNCTIONS);

} // namespace

std::optional<QrCode> QrCode::encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const LibQrencode *qrencode = LibQrencode::get();
    if (bytes.isEmpty() || !qrencode)
        return std::nullopt;
    // Byte mode over the whole text: an embedded NUL or any encoding stays exactly as given.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        qrencode->QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                                    QR_ECLEVEL_L),
        qrencode->QRcode_free);
    if (!symbol)
        return std::nullopt;
    const int size = symbol->width;
    QVector<bool> modules(qsizetype(size) * size);
    // Bit 0 of each byte tells dark from light. The bytes run row by row, as isDark() expects: in
    // a symbol 21 wide, x 2, y 1 is index 23.
    for (qsizetype i = 0; i < modules.size(); ++i)
        modules[i] = (symbol->data[i] & 1) != 0;
    return QrCode(size, std::move(modules));
}

} // namespace lanmere
