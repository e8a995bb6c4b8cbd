#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lanmere::crypto {

// Bytes as base64url text with every "=" removed, the form all key and payload fields use.
QString toBase64Url(QByteArrayView bytes);

// The text padded with "=" to a multiple of four characters, then decoded strictly as
// base64url; no value for any character outside that alphabet or a misplaced "=".
std::optional<QByteArray> fromBase64Url(QStringView text);

} // namespace lanmere::crypto
