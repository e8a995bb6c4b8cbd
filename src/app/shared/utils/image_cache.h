#pragma once

#include <QString>

namespace lanmere {

// The client's cache of remote images, as callers that warm or prune it see it.
class ImageCache
{
public:
    virtual ~ImageCache() = default;

    // Fetches an http(s) URL into the cache in the background; other URLs are ignored.
    virtual void prefetch(const QString &url) = 0;
    // Drops the cached copy of that URL.
    virtual void evict(const QString &url) = 0;
};

} // namespace lanmere
