#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace lanmere {

// Reads QR codes (no other symbology) from pictures with ZXing. Built into the "app_qr_reader"
// library alone (core/platform/qr_reader_module.h), never into the app library.
namespace qr_picture_reader {

// Pictures whose decoded pixels would need more than this are refused before decoding, so a
// small file that claims a huge size cannot exhaust memory.
constexpr int kAllocationLimitMb = 128;

// The texts of the codes in the picture file, in ZXing's order; an empty list when it holds
// none. Nothing when the file is not a picture the reader can decode within the limit.
std::optional<QStringList> readFile(const QString &path);
// The same for a picture already in memory (turned to grey first).
QStringList readImage(const QImage &image);

} // namespace qr_picture_reader

} // namespace lanmere
