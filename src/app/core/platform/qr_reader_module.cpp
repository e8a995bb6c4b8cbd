/*
 * Forwards picture and frame reads to two C functions looked up by name in a library that is
 * loaded on the first call.
 */
#include "core/platform/qr_reader_module.h"

#include <QLibrary>

#include "core/platform/sibling_library.h"

namespace lanmere::qr_reader_module {

namespace {

QLibrary *module()
{
    // The static is set once, even when two threads make the first call together; a failed load is
    // not tried again.
    static QLibrary *const library = loadSiblingLibrary(
        QStringLiteral("app_qr_reader"), "No QR codes from pictures: the reader library cannot be loaded:");
    return library;
}

} // namespace

std::optional<QStringList> readPicture(const QString &path)
{
    using Read = bool (*)(const QString *, QStringList *);
    static const Read read = reinterpret_cast<Read>(module()->resolve("lanmere_read_qr_picture"));
    QStringList texts;
    // A missing function ends like an undecodable picture, while a picture without codes gives an
    // empty list.
    if (!read || !read(&path, &texts))
        return std::nullopt;
    return texts;
}

QStringList readFrame(const QImage &frame)
{
    using Read = void (*)(const QImage *, QStringList *);
    static const Read read = reinterpret_cast<Read>(module()->resolve("lanmere_read_qr_frame"));
    QStringList texts;
    if (read)
        read(&frame, &texts);
    return texts;
}

} // namespace lanmere::qr_reader_module
