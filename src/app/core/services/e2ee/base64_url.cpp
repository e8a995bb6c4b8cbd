/*
 * Converts between bytes and unpadded base64url text by adjusting the padding around Qt's own
 * codec.
 */
#include "base64_url.h"

namespace lanmere::crypto {

QString toBase64Url(QByteArrayView bytes)
{
    return QString::fromLatin1(
        bytes.toByteArray().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> fromBase64Url(QStringView text)
{
    QByteArray encoded;
    // Padding adds at most three characters.
    encoded.reserve(text.size() + 3);
    for (const QChar c : text) {
        // Non-Latin-1 characters are never valid; keep them out of the Latin-1 conversion.
        if (c.unicode() > 0x7f)
            return std::nullopt;
        encoded.append(char(c.unicode()));
    }
    // "QQ" becomes "QQ==" and decodes to "A". Five characters would get three "=", which the
    // strict decoder refuses. Empty text needs none and gives an empty array, not a missing value.
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

} // namespace lanmere::crypto
