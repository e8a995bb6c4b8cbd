#include "shared/utils/network_image_cache.h"

#include <QCoreApplication>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

#include "shared/utils/media_image_store.h"
#include "shared/utils/shared_disk_cache.h"
#include "shared/utils/web_image_url.h"
#include "shared/utils/web_only_network_access_manager.h"

namespace lanmere {

namespace {

ImageCache *installed = nullptr;

} // namespace

ImageCache &NetworkImageCache::instance()
{
    return installed ? *installed : shared();
}

void NetworkImageCache::setInstance(ImageCache *cache)
{
    installed = cache;
}

NetworkImageCache &NetworkImageCache::shared()
{
    // Made and used on the main thread first (the host and the engines are set up there);
    // other threads only reach it through SharedDiskCache, whose calls take the lock.
    static QPointer<NetworkImageCache> cache;
    if (!cache)
        cache = new NetworkImageCache();
    return *cache;
}

NetworkImageCache::NetworkImageCache()
    : QObject(QCoreApplication::instance())
    , m_disk(new QNetworkDiskCache(this))
    , m_prefetcher(new WebOnlyNetworkAccessManager(this))
{
    m_disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                              + QStringLiteral("/networkImageCache"));
    m_prefetcher->setCache(new SharedDiskCache(*this));
}

QString NetworkImageCache::directory() const
{
    return m_disk->cacheDirectory();
}

QNetworkReply *NetworkImageCache::get(const QUrl &url)
{
    if (!isWebUrl(url))
        return nullptr;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    return m_prefetcher->get(request);
}

void NetworkImageCache::prefetch(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!isWebUrl(parsed))
        return;
    // The manager stores the reply in the disk cache as it arrives; nobody waits for it.
    QNetworkReply *reply = m_prefetcher->get(QNetworkRequest(parsed));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void NetworkImageCache::evict(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return;
    withDiskCache([&](QNetworkDiskCache &disk) { disk.remove(parsed); });
    // The bounded copy the message pictures keep of it goes too.
    MediaImageStore::instance().remove(parsed.toString(QUrl::FullyEncoded));
}

void NetworkImageCache::withDiskCache(const std::function<void(QNetworkDiskCache &)> &use)
{
    QMutexLocker locker(&m_lock);
    use(*m_disk);
}

} // namespace lanmere
