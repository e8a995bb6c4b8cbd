// The entry points of the "app_qr_reader" library, found by name when the scanner first reads a
// picture (core/platform/qr_reader_module).

#include <QtGlobal>

#include "core/platform/qr_picture_reader.h"

extern "C" {

// False when the file is not a readable picture; else the codes' texts in `texts`.
Q_DECL_EXPORT bool lanmere_read_qr_picture(const QString *path, QStringList *texts)
{
    std::optional<QStringList> read = lanmere::qr_picture_reader::readFile(*path);
    if (!read)
        return false;
    *texts = std::move(*read);
    return true;
}

// The codes' texts in a camera frame.
Q_DECL_EXPORT void lanmere_read_qr_frame(const QImage *frame, QStringList *texts)
{
    *texts = lanmere::qr_picture_reader::readImage(*frame);
}

} // extern "C"
