#pragma once

#include <QMutex>
#include <QObject>

#include <functional>

#include "shared/utils/image_cache.h"

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;
class QUrl;

namespace lanmere {

// The process's one disk cache of remote images, under "networkImageCache" in the cache
// folder (files named by Qt from a hash of the URL). Qt cannot share cache files between two
// disk caches, so every network access manager that loads images (prefetches here, the QML
// engines' managers) reaches this one through SharedDiskCache, on whatever thread it runs.
class NetworkImageCache final : public QObject, public ImageCache
{
    Q_OBJECT
public:
    // The cache callers use: the one a test installed, else shared().
    static ImageCache &instance();
    // For tests: nullptr brings back shared(). The caller keeps ownership.
    static void setInstance(ImageCache *cache);
    // The real one, created on first use with the application as its parent.
    static NetworkImageCache &shared();

    QString directory() const;

    // Loads an http(s) URL through the cache: its copy when the cache holds a fresh one, else
    // from the network, stored as it arrives. Null for any other URL. The caller owns the reply.
    QNetworkReply *get(const QUrl &url);

    void prefetch(const QString &url) override;
    void evict(const QString &url) override;

    // Runs `use` with the disk cache, under the lock every thread takes.
    void withDiskCache(const std::function<void(QNetworkDiskCache &)> &use);

private:
    NetworkImageCache();

    QMutex m_lock;
    QNetworkDiskCache *m_disk;
    QNetworkAccessManager *m_prefetcher;
};

} // namespace lanmere
