/*
 * Builds network managers that share one image cache.
 */
#include "shared/utils/app_network_access_factory.h"

#include "shared/utils/network_image_cache.h"
#include "shared/utils/shared_disk_cache.h"
#include "shared/utils/web_only_network_access_manager.h"

namespace lanmere {

AppNetworkAccessFactory::AppNetworkAccessFactory() : m_cache(NetworkImageCache::shared()) {}

QNetworkAccessManager *AppNetworkAccessFactory::create(QObject *parent)
{
    auto *manager = new WebOnlyNetworkAccessManager(parent);
    // A manager takes ownership of its cache, so each gets its own SharedDiskCache wrapper around
    // the shared m_cache.
    manager->setCache(new SharedDiskCache(m_cache));
    return manager;
}

} // namespace lanmere
