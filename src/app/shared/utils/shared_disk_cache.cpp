#include "shared/utils/shared_disk_cache.h"

#include <QDateTime>
#include <QNetworkDiskCache>

#include "shared/utils/network_image_cache.h"

namespace lanmere {

SharedDiskCache::SharedDiskCache(NetworkImageCache &target, QObject *parent)
    : QAbstractNetworkCache(parent), m_target(target)
{
}

QNetworkCacheMetaData SharedDiskCache::metaData(const QUrl &url)
{
    QNetworkCacheMetaData result;
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { result = disk.metaData(url); });
    return result;
}

void SharedDiskCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { disk.updateMetaData(metaData); });
}

QIODevice *SharedDiskCache::data(const QUrl &url)
{
    QIODevice *result = nullptr;
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { result = disk.data(url); });
    return result;
}

bool SharedDiskCache::remove(const QUrl &url)
{
    bool result = false;
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { result = disk.remove(url); });
    return result;
}

qint64 SharedDiskCache::cacheSize() const
{
    qint64 result = 0;
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { result = disk.cacheSize(); });
    return result;
}

QIODevice *SharedDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    // Media files never change under their URL, and servers rarely say how long they keep:
    // without a date of their own they are shown from the cache for 30 days, not fetched again
    // every time they appear.
    QNetworkCacheMetaData kept = metaData;
    if (!kept.expirationDate().isValid())
        kept.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeepDays));
    QIODevice *result = nullptr;
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { result = disk.prepare(kept); });
    return result;
}

void SharedDiskCache::insert(QIODevice *device)
{
    m_target.withDiskCache([&](QNetworkDiskCache &disk) { disk.insert(device); });
}

void SharedDiskCache::clear()
{
    m_target.withDiskCache([](QNetworkDiskCache &disk) { disk.clear(); });
}

} // namespace lanmere
