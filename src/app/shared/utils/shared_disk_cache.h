#pragma once

#include <QAbstractNetworkCache>

namespace lanmere {

class NetworkImageCache;

// A network access manager's view of the one image disk cache: each call takes the cache's
// lock and forwards. Belongs to its manager (and thread); the image cache outlives it.
class SharedDiskCache final : public QAbstractNetworkCache
{
    Q_OBJECT
public:
    static constexpr int kKeepDays = 30;

    explicit SharedDiskCache(NetworkImageCache &target, QObject *parent = nullptr);

    QNetworkCacheMetaData metaData(const QUrl &url) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;
    QIODevice *data(const QUrl &url) override;
    bool remove(const QUrl &url) override;
    qint64 cacheSize() const override;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;

public Q_SLOTS:
    void clear() override;

private:
    NetworkImageCache &m_target;
};

} // namespace lanmere
