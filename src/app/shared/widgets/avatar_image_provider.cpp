/*
 * Serves avatars to QML as square pictures with rounded corners, without blocking the thread that
 * asks. A request passes through three places: requestImageResponse() parses the id on the calling
 * thread, load() looks up or downloads the file on the UI thread, and decode() reads and shapes it
 * on a pool thread. The shared ImageJob carries the result to the response.
 */
#include "avatar_image_provider.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QUrl>

#include <memory>

#include "shared/utils/avatar_cache_manager.h"
#include "shared/widgets/image_job.h"

namespace lanmere {

namespace {

// Corner radius as a fraction of the side: 0.5 is a circle.
QImage cutToShape(const QImage &picture, qreal radius)
{
    // Radius 0 leaves the picture as decoded, without a second image being painted.
    if (picture.isNull() || radius <= 0)
        return picture;
    // The format needs an alpha channel, since the cut corners stay transparent even when the
    // source, such as a JPEG, has none.
    QImage shaped(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    const QRectF bounds(QPointF(0, 0), picture.size());
    outline.addRoundedRect(bounds, radius * bounds.width(), radius * bounds.height());
    painter.setClipPath(outline);
    painter.drawImage(0, 0, picture);
    return shaped;
}

QImage decode(const QString &path, const QSize &requested, qreal radius)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Invalid when the reader cannot tell the size or no full size was requested; the picture is
    // then decoded at its own size and not cropped.
    const QSize scaled = AvatarImageProvider::decodedSize(reader.size(), requested);
    if (scaled.isValid()) {
        // Cover the square, then keep its middle: the picture is exactly the requested size.
        reader.setScaledSize(scaled);
        // A 400 x 200 picture requested at 64 x 64 is scaled to 128 x 64, and the clip begins at x
        // = 32, which drops 32 columns on each side.
        reader.setScaledClipRect(QRect(QPoint((scaled.width() - requested.width()) / 2,
                                              (scaled.height() - requested.height()) / 2),
                                       requested));
    }
    return cutToShape(reader.read(), radius);
}

// On the UI thread: the cache and its downloads live there.
QCoro::Task<> load(std::shared_ptr<ImageJob> job, QString url, QSize requested, qreal radius)
{
    QString path = AvatarCacheManager::cachedFile(url);
    if (path.isEmpty()) {
        QCoro::Task<QString> fetching = AvatarCacheManager::fetch(url);
        path = co_await std::move(fetching);
    }
    // A path still empty after the fetch goes this way as well: decode() turns it into a null
    // image, so the job is delivered in either case.
    QThreadPool::globalInstance()->start(
        [job, path, requested, radius]() { job->deliver(decode(path, requested, radius)); });
}

} // namespace

QSize AvatarImageProvider::decodedSize(const QSize &original, const QSize &requested)
{
    if (!original.isValid() || original.isEmpty() || requested.width() <= 0 || requested.height() <= 0)
        return QSize();
    // Expanding makes the scaled picture cover the request on both sides, so the clip in decode()
    // does not reach outside it.
    return original.scaled(requested, Qt::KeepAspectRatioByExpanding);
}

QQuickImageResponse *AvatarImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto job = std::make_shared<ImageJob>();
    auto *response = new ImageJobResponse(job, QStringLiteral("no avatar picture"));
    // "<percent-encoded URL>?radius=<fraction>": the URL's own '?' is encoded.
    const qsizetype query = id.lastIndexOf(u'?');
    // Without a '?' the index is -1, and left(-1) returns the whole id, which is then all URL.
    const QString url = QUrl::fromPercentEncoding(id.left(query).toUtf8());
    // Takes what follows the last '=', so "radius=0.5" gives 0.5. Text that is not a number gives
    // 0, meaning square corners.
    const qreal radius = query < 0 ? 0 : QStringView(id).mid(query + 1).split(u'=').last().toDouble();
    // Queued onto the application object's thread, as this method may be called from an image
    // loading thread. The radius is bounded on the way, so 0.8 becomes 0.5, a circle.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [job, url, requestedSize, radius]() { load(job, url, requestedSize, qBound(0.0, radius, 0.5)); },
        Qt::QueuedConnection);
    return response;
}

} // namespace lanmere
