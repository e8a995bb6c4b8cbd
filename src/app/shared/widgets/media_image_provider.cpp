/*
 * Serves message pictures to Qt Quick. requestImageResponse() splits the id into an address and a
 * corner query, returns a response at once and queues load() on the application's thread. load()
 * prefers the copy MediaImageStore has kept and downloads otherwise; either way, decoding and
 * corner cutting run on the global thread pool. The shared ImageJob is carried through these
 * steps, and each path ends in a deliver(), with a null image for a failed download.
 */
#include "shared/widgets/media_image_provider.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>
#include <QThreadPool>

#include <algorithm>
#include <memory>

#include "shared/utils/media_image_store.h"
#include "shared/utils/network_image_cache.h"
#include "shared/utils/web_image_url.h"
#include "shared/widgets/image_job.h"

namespace lanmere {

namespace {

// Shrinks the image into `bound` keeping its shape, and never enlarges it: 800 × 600 in 400 × 400
// becomes 400 × 300. A bound with a negative side is invalid and sets no limit.
QImage fitted(const QImage &image, const QSize &bound)
{
    if (image.isNull() || !bound.isValid() || (image.width() <= bound.width() && image.height() <= bound.height()))
        return image;
    return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// On the UI thread: the network cache and its manager live there.
void load(const std::shared_ptr<ImageJob> &job, const QUrl &url, const QSize &requested,
          const MediaImageProvider::Corners &corners)
{
    // This key finds the kept copy and also stores a new one after a download, so both must use
    // the same encoding.
    const QString key = url.toString(QUrl::FullyEncoded);
    const QString copy = MediaImageStore::instance().keptCopy(key);
    if (!copy.isEmpty()) {
        QThreadPool::globalInstance()->start(
            [job, copy, requested, corners]() {
                job->deliver(MediaImageProvider::cutCorners(MediaImageStore::decodeBounded(copy, requested), corners));
            });
        return;
    }
    QNetworkReply *reply = NetworkImageCache::shared().get(url);
    if (!reply) {
        job->deliver(QImage());
        return;
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [job, reply, key, requested, corners]() {
        reply->deleteLater();
        // The status reads as 0 when the reply carries no HTTP status; the error code alone
        // decides then.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status / 100 != 2)) {
            job->deliver(QImage());
            return;
        }
        // Read before leaving this thread: the reply belongs to it and is deleted once control is
        // back in the event loop.
        const QByteArray bytes = reply->readAll();
        QThreadPool::globalInstance()->start([job, key, bytes, requested, corners]() {
            const QImage copy = MediaImageStore::instance().keep(key, bytes);
            job->deliver(MediaImageProvider::cutCorners(fitted(copy, requested), corners));
        });
    });
}

} // namespace

QUrl MediaImageProvider::sourceOf(const QUrl &webUrl)
{
    if (!isWebUrl(webUrl))
        return QUrl();
    // Encoding the whole address also escapes its '/', '?' and '%', so the first bare '?' in an id
    // can only start the corner query.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(webUrl.toString(QUrl::FullyEncoded)));
    return QUrl(QStringLiteral("image://") + QLatin1String(kId) + u'/' + encoded);
}

// Anything but four radii and a two-part box gives default corners, which isNull() treats as
// nothing to cut. Text that is no number reads as 0, and negative radii are raised to 0.
MediaImageProvider::Corners MediaImageProvider::Corners::parse(QStringView query)
{
    const QUrlQuery values(query.toString());
    Corners corners;
    const QStringList radii = values.queryItemValue(QStringLiteral("corners")).split(u',');
    const QStringList box = values.queryItemValue(QStringLiteral("box")).split(u'x');
    if (radii.size() != 4 || box.size() != 2)
        return corners;
    corners.topLeft = std::max(0.0, radii[0].toDouble());
    corners.topRight = std::max(0.0, radii[1].toDouble());
    corners.bottomLeft = std::max(0.0, radii[2].toDouble());
    corners.bottomRight = std::max(0.0, radii[3].toDouble());
    corners.box = QSizeF(box[0].toDouble(), box[1].toDouble());
    return corners;
}

QImage MediaImageProvider::cutCorners(const QImage &picture, const Corners &corners)
{
    if (picture.isNull() || corners.isNull())
        return picture;
    // A radius of the box in the picture's pixels, along each axis: the picture is stretched.
    const qreal sx = picture.width() / corners.box.width();
    // A 560 × 280 picture over a 280 × 140 box has a scale of 2 on both axes, so a radius of 12
    // cuts 24 pixels.
    const qreal sy = picture.height() / corners.box.height();
    const qreal w = picture.width();
    const qreal h = picture.height();
    // Capped at half the picture's side, so two arcs on one edge can meet but not overlap.
    auto rx = [&](qreal r) { return std::min(r * sx, w / 2); };
    auto ry = [&](qreal r) { return std::min(r * sy, h / 2); };
    QPainterPath outline;
    // The outline runs clockwise from the end of the top left corner. Each arc takes a rectangle
    // twice its radii in size and sweeps -90 degrees, which is clockwise in Qt.
    outline.moveTo(rx(corners.topLeft), 0);
    outline.lineTo(w - rx(corners.topRight), 0);
    outline.arcTo(w - 2 * rx(corners.topRight), 0, 2 * rx(corners.topRight), 2 * ry(corners.topRight), 90, -90);
    outline.lineTo(w, h - ry(corners.bottomRight));
    outline.arcTo(w - 2 * rx(corners.bottomRight), h - 2 * ry(corners.bottomRight), 2 * rx(corners.bottomRight),
                  2 * ry(corners.bottomRight), 0, -90);
    outline.lineTo(rx(corners.bottomLeft), h);
    outline.arcTo(0, h - 2 * ry(corners.bottomLeft), 2 * rx(corners.bottomLeft), 2 * ry(corners.bottomLeft), 270, -90);
    outline.lineTo(0, ry(corners.topLeft));
    outline.arcTo(0, 0, 2 * rx(corners.topLeft), 2 * ry(corners.topLeft), 180, -90);
    outline.closeSubpath();
    // The target has an alpha channel and starts transparent, so whatever the clip leaves out
    // stays see-through even when the picture itself is opaque.
    QImage shaped(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    painter.drawImage(0, 0, picture);
    return shaped;
}

QQuickImageResponse *MediaImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto job = std::make_shared<ImageJob>();
    auto *response = new ImageJobResponse(job, QStringLiteral("no picture"));
    // "<percent-encoded URL>?corners=…&box=…": the URL's own '?' is encoded.
    const qsizetype query = id.indexOf(u'?');
    // Without a query `query` is -1, and left(-1) returns the whole id.
    const QUrl url(QUrl::fromPercentEncoding(id.left(query).toUtf8()), QUrl::StrictMode);
    const Corners corners = query < 0 ? Corners() : Corners::parse(QStringView(id).mid(query + 1));
    // The lambda holds copies and its own share of the job, so it does not depend on `id` or this
    // call still being there when it runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [job, url, requestedSize, corners]() { load(job, url, requestedSize, corners); },
        Qt::QueuedConnection);
    return response;
}

} // namespace lanmere
