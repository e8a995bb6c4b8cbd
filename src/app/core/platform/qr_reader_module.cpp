#include "core/platform/qr_reader_module.h"

#include <QLibrary>

#include "core/platform/sibling_library.h"

namespace lanmere::qr_reader_module {

std::optional<QStringList> readPicture(const QString &path)
{
    using Read = bool (*)(const QString *, QStringList *);
    static QLibrary *const library = loadSiblingLibrary(
        QStringLiteral("app_qr_reader"), "No QR codes from pictures: the reader library cannot be loaded:");
    static const Read read = reinterpret_cast<Read>(library->resolve("lanmere_read_qr_picture"));
    QStringList texts;
    if (!read || !read(&path, &texts))
        return std::nullopt;
    return texts;
}

} // namespace lanmere::qr_reader_module
