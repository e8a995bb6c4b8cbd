#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace lanmere {

// The QR picture reader over ZXing lives in a library of its own, "app_qr_reader" beside this
// one, loaded on the scanner's first picture: start-up never loads ZXing. Without that library
// no picture can be read, and every one ends as unreadable.
namespace qr_reader_module {

// The codes' texts in the picture file (an empty list: it holds none); nothing when the file
// is not a picture the reader can decode, or without the library. Safe on any thread.
std::optional<QStringList> readPicture(const QString &path);
// The codes' texts in a camera frame; none without the library. Safe on any thread.
QStringList readFrame(const QImage &frame);

} // namespace qr_reader_module

} // namespace lanmere
