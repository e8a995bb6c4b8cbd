/*
 * Turns a picked picture into bytes or a file to hand on. scaleNow() does the work: it reads and
 * decodes the file, decides whether the original bytes can stand, and otherwise scales and encodes
 * the picture. scaledBytes() returns those bytes, while scaleToFileNow() writes them to a new
 * file, or answers with the original path when the format is empty. scale() and scaleToFile() pass
 * these two blocking functions to runOffThread() and await the result.
 */
#include "shared/utils/picked_image_scaler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryFile>

#include <QCoroFuture>

#include "core/utils/off_thread.h"
#include "shared/widgets/avatar_crop_io.h"

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcPickedImage, "lanmere.pickedimage")

// The format the bytes are in ("png", "gif", …) and whether they hold more than one frame.
struct Kind
{
    QByteArray format;
    bool animated = false;
};

// Looks at the encoded bytes, since a decoded QImage no longer tells its file format or frame
// count.
Kind kindOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Supporting animation is not enough: a GIF with a single frame does not count as animated.
    return Kind{reader.format(), reader.supportsAnimation() && reader.imageCount() > 1};
}

std::optional<QByteArray> encoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

QImage onWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill has to come before the drawing; it also
    // shows through wherever the picture is transparent.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

std::optional<PickedImageScaler::Scaled> PickedImageScaler::scaleNow(const QString &path,
                                                                     const PickedImageOutput &output)
{
    // Only the name is logged: the folders above it are the user's own business.
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPickedImage).noquote() << "cannot read the picked picture" << name << file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    const QImage picture = AvatarCropIo::decode(bytes);
    if (picture.isNull()) {
        qCWarning(lcPickedImage).noquote() << "cannot decode the picked picture" << name;
        return std::nullopt;
    }
    const Kind kind = kindOf(bytes);
    const int maxSide = output.maxSide;
    const bool fits = picture.width() <= maxSide && picture.height() <= maxSide;
    // With the default output, a 640 × 480 picture keeps its own bytes, while 1600 × 1200 goes on
    // and becomes 800 × 600. keepAnimated takes precedence over both the bound and reencode. The
    // empty format tells scaleToFileNow() that nothing changed.
    if ((fits && !output.reencode) || (output.keepAnimated && kind.animated))
        return Scaled{std::move(bytes), QByteArray()};

    // A picture that fits gets here only because of reencode. It skips scaled(), which would
    // enlarge 400 × 300 to 800 × 600.
    const QImage scaled = fits ? picture : picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const bool png = output.keepPng && kind.format == "png";
    // A quality of -1 is Qt's default; jpegQuality applies to the JPEG branch alone, which is also
    // the one that needs the white background.
    std::optional<QByteArray> written
        = png ? encoded(scaled, "png", -1) : encoded(onWhite(scaled), "jpeg", output.jpegQuality);
    if (!written) {
        qCWarning(lcPickedImage).noquote() << "cannot encode the scaled picture" << name;
        return std::nullopt;
    }
    return Scaled{std::move(*written), png ? QByteArray("png") : QByteArray("jpeg")};
}

std::optional<QByteArray> PickedImageScaler::scaledBytes(const QString &path, const PickedImageOutput &output)
{
    std::optional<Scaled> scaled = scaleNow(path, output);
    if (!scaled)
        return std::nullopt;
    return std::move(scaled->bytes);
}

QCoro::Task<std::optional<QByteArray>> PickedImageScaler::scale(QString path, PickedImageOutput output)
{
    // The lambda owns its path and output, so the work does not depend on the caller's variables.
    QFuture<std::optional<QByteArray>> scaling
        = runOffThread([path = std::move(path), output] { return scaledBytes(path, output); });
    co_return co_await scaling;
}

std::optional<QString> PickedImageScaler::scaleToFileNow(const QString &path, const PickedImageOutput &output,
                                                         const QString &folder)
{
    const std::optional<Scaled> scaled = scaleNow(path, output);
    if (!scaled)
        return std::nullopt;
    // The caller gets its own path back here, so a returned path is not necessarily a temporary
    // copy that may be deleted.
    if (scaled->format.isEmpty())
        return path;
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink()) {
        qCWarning(lcPickedImage).noquote() << "cannot use the folder for scaled pictures";
        return std::nullopt;
    }
    // Created exclusively under a fresh name: two picks never share a file and nothing already
    // there is replaced.
    const QString pattern = scaled->format == "png" ? QStringLiteral("picked_XXXXXX.png") : QStringLiteral("picked_XXXXXX.jpg");
    QTemporaryFile file(QDir(folder).filePath(pattern));
    // A short write counts as a failure, and flush() pushes out buffered bytes so that an error
    // such as a full disk shows up here.
    if (!file.open() || file.write(scaled->bytes) != scaled->bytes.size() || !file.flush()) {
        qCWarning(lcPickedImage).noquote() << "cannot write the scaled picture" << file.errorString();
        return std::nullopt;
    }
    // From here on the file outlives this object; the failure returns above let it be deleted.
    file.setAutoRemove(false);
    return file.fileName();
}

QCoro::Task<std::optional<QString>> PickedImageScaler::scaleToFile(QString path, PickedImageOutput output,
                                                                   QString folder)
{
    QFuture<std::optional<QString>> scaling = runOffThread(
        [path = std::move(path), output, folder = std::move(folder)] { return scaleToFileNow(path, output, folder); });
    co_return co_await scaling;
}

} // namespace lanmere
