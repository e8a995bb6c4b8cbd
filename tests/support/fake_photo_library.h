#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>

#include "features/moments/pages/moments_page/media_picker/photo_library.h"
#include "support/png_bytes.h"

namespace lanmere::testing {

// A photo library the test scripts: albums of generated assets ("<album>/<n>"), the answer to
// the permission request, failures, which assets have a local file or only stored bytes, and
// which thumbnails cannot be made. It counts what it was asked.
class FakePhotoLibrary final : public PhotoLibrary
{
public:
    struct Album
    {
        PhotoAlbum album;
        QList<PhotoAsset> assets;
    };

    QList<Album> albumList;
    Permission permission = Permission::authorized;
    QString failure;                      // albums and assets fail with it when set
    QHash<QString, QString> files;        // asset id → local file
    QHash<QString, QByteArray> stored;    // asset id → stored bytes
    QSet<QString> noThumbnail;            // asset ids whose thumbnail cannot be made
    QList<MediaKind> kindsAsked;
    int assetAsks = 0;
    QHash<QString, int> thumbnailAsks;    // asset id → asks
    QList<QSize> thumbnailSizes;

    // An album of `count` assets, videos of `seconds` each when `videos`.
    Album &addAlbum(const QString &id, int count, bool videos = false, int seconds = 75)
    {
        Album added{{id, id, count}, {}};
        for (int i = 0; i < count; ++i)
            added.assets.append(PhotoAsset{id + QLatin1Char('/') + QString::number(i), videos, videos ? seconds : 0,
                                           QStringLiteral("IMG_%1.%2").arg(i).arg(videos ? "MOV" : "HEIC")});
        albumList.append(std::move(added));
        return albumList.last();
    }

    QCoro::Task<Permission> requestPermission() override { co_return permission; }

    QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) override
    {
        kindsAsked.append(kind);
        if (!failure.isEmpty())
            co_return PhotoLibraryResult<QList<PhotoAlbum>>::failed(failure);
        QList<PhotoAlbum> all;
        for (const Album &album : albumList)
            all.append(album.album);
        co_return PhotoLibraryResult<QList<PhotoAlbum>>{all, {}};
    }

    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) override
    {
        ++assetAsks;
        if (!failure.isEmpty())
            co_return PhotoLibraryResult<QList<PhotoAsset>>::failed(failure);
        const Album *held = find(album.id);
        QList<PhotoAsset> found;
        if (held) {
            const int end = std::min(int(held->assets.size()), start + count);
            for (int i = start; i < end; ++i)
                found.append(held->assets.at(i));
        }
        co_return PhotoLibraryResult<QList<PhotoAsset>>{found, {}};
    }

    QCoro::Task<std::optional<int>> assetCount(PhotoAlbum album) override
    {
        const Album *held = find(album.id);
        co_return held ? std::optional<int>(int(held->assets.size())) : std::nullopt;
    }

    QCoro::Task<std::optional<QByteArray>> thumbnail(PhotoAsset asset, QSize size, int) override
    {
        ++thumbnailAsks[asset.id];
        thumbnailSizes.append(size);
        if (noThumbnail.contains(asset.id))
            co_return std::nullopt;
        co_return pngBytes(asset.isVideo ? QColor(0x10B981) : QColor(0x6366F1), QSize(16, 16));
    }

    QCoro::Task<std::optional<QString>> file(PhotoAsset asset) override
    {
        if (!files.contains(asset.id))
            co_return std::nullopt;
        co_return files.value(asset.id);
    }

    QCoro::Task<std::optional<QByteArray>> storedBytes(PhotoAsset asset) override
    {
        if (!stored.contains(asset.id))
            co_return std::nullopt;
        co_return stored.value(asset.id);
    }

private:
    const Album *find(const QString &id) const
    {
        for (const Album &album : albumList) {
            if (album.album.id == id)
                return &album;
        }
        return nullptr;
    }
};

} // namespace lanmere::testing
