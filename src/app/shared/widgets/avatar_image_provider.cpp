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

namespace lanmere {

namespace {

class AvatarImageResponse;

// What the loading side and the response share: the response may be deleted (a cancelled
// load) while the download or the decode still runs, so the result goes through here.
struct AvatarJob
{
    QMutex mutex;
    AvatarImageResponse *response = nullptr;
};

class AvatarImageResponse final : public QQuickImageResponse
{
public:
    explicit AvatarImageResponse(std::shared_ptr<AvatarJob> job) : m_job(std::move(job))
    {
        m_job->response = this;
    }

    ~AvatarImageResponse() override
    {
        const QMutexLocker lock(&m_job->mutex);
        m_job->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        const QMutexLocker lock(&m_job->mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    QString errorString() const override
    {
        const QMutexLocker lock(&m_job->mutex);
        return m_image.isNull() ? QStringLiteral("no avatar picture") : QString();
    }

    // Called with the job's mutex held.
    void deliver(QImage image)
    {
        m_image = std::move(image);
        emit finished();
    }

private:
    std::shared_ptr<AvatarJob> m_job;
    QImage m_image;
};

void deliver(const std::shared_ptr<AvatarJob> &job, QImage image)
{
    const QMutexLocker lock(&job->mutex);
    if (job->response)
        job->response->deliver(std::move(image));
}

// Corner radius as a fraction of the side: 0.5 is a circle.
QImage cutToShape(const QImage &picture, qreal radius)
{
    if (picture.isNull() || radius <= 0)
        return picture;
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
    const QSize scaled = AvatarImageProvider::decodedSize(reader.size(), requested);
    if (scaled.isValid()) {
        // Cover the square, then keep its middle: the picture is exactly the requested size.
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect(QPoint((scaled.width() - requested.width()) / 2,
                                              (scaled.height() - requested.height()) / 2),
                                       requested));
    }
    return cutToShape(reader.read(), radius);
}

// On the UI thread: the cache and its downloads live there.
QCoro::Task<> load(std::shared_ptr<AvatarJob> job, QString url, QSize requested, qreal radius)
{
    QString path = AvatarCacheManager::cachedFile(url);
    if (path.isEmpty()) {
        QCoro::Task<QString> fetching = AvatarCacheManager::fetch(url);
        path = co_await std::move(fetching);
    }
    QThreadPool::globalInstance()->start(
        [job, path, requested, radius]() { deliver(job, decode(path, requested, radius)); });
}

} // namespace

QSize AvatarImageProvider::decodedSize(const QSize &original, const QSize &requested)
{
    if (!original.isValid() || original.isEmpty() || requested.width() <= 0 || requested.height() <= 0)
        return QSize();
    return original.scaled(requested, Qt::KeepAspectRatioByExpanding);
}

QQuickImageResponse *AvatarImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto job = std::make_shared<AvatarJob>();
    auto *response = new AvatarImageResponse(job);
    // "<percent-encoded URL>?radius=<fraction>": the URL's own '?' is encoded.
    const qsizetype query = id.lastIndexOf(u'?');
    const QString url = QUrl::fromPercentEncoding(id.left(query).toUtf8());
    const qreal radius = query < 0 ? 0 : QStringView(id).mid(query + 1).split(u'=').last().toDouble();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [job, url, requestedSize, radius]() { load(job, url, requestedSize, qBound(0.0, radius, 0.5)); },
        Qt::QueuedConnection);
    return response;
}

} // namespace lanmere
