#pragma once

#include <QStringList>

#include "shared/utils/image_cache.h"
#include "shared/utils/network_image_cache.h"

namespace lanmere::testing {

// Stands in for the image cache while it lives and records what callers asked of it.
class RecordingImageCache final : public ImageCache
{
public:
    RecordingImageCache() { NetworkImageCache::setInstance(this); }
    ~RecordingImageCache() override { NetworkImageCache::setInstance(nullptr); }
    RecordingImageCache(const RecordingImageCache &) = delete;
    RecordingImageCache &operator=(const RecordingImageCache &) = delete;

    void prefetch(const QString &url) override { prefetched.append(url); }
    void evict(const QString &url) override { evicted.append(url); }

    QStringList prefetched;
    QStringList evicted;
};

} // namespace lanmere::testing
