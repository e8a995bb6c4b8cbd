#include "core/utils/clipboard_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <QCoroFuture>

#include "core/utils/off_thread.h"

namespace lanmere {

namespace {

const QString kPngType = QStringLiteral("image/png");

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

QCoro::Task<std::optional<QByteArray>> readImageFromClipboard()
{
    // The clipboard is the UI thread's; a guiless process has none.
    QClipboard *clipboard
        = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    const QMimeData *offered = clipboard ? clipboard->mimeData() : nullptr;
    if (!offered)
        co_return std::nullopt;
    if (offered->hasFormat(kPngType)) {
        QByteArray png = offered->data(kPngType);
        if (png.startsWith("\x89PNG\r\n\x1a\n"))
            co_return png;
    }
    if (!offered->hasImage())
        co_return std::nullopt;
    const QImage image = clipboard->image();
    if (image.isNull())
        co_return std::nullopt;
    // A screenshot of a large screen takes a tenth of a second to encode: not on the UI thread.
    QFuture<QByteArray> encoding = runOffThread([image] { return pngOf(image); });
    const QByteArray png = co_await encoding;
    if (png.isEmpty())
        co_return std::nullopt;
    co_return png;
}

} // namespace lanmere
