#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// One album of the device's photo library.
struct PhotoAlbum
{
    QString id;
    QString name;
    int assetCount = 0;

    friend bool operator==(const PhotoAlbum &, const PhotoAlbum &) = default;
};

// One picture or video of an album.
struct PhotoAsset
{
    QString id;
    bool isVideo = false;

    friend bool operator==(const PhotoAsset &, const PhotoAsset &) = default;
};

// A reply of the photo library: the value, or the reason there is none.
template<typename T>
struct PhotoLibraryResult
{
    std::optional<T> value;
    QString error;

    bool ok() const { return value.has_value(); }
    static PhotoLibraryResult failed(QString reason) { return {std::nullopt, std::move(reason)}; }
};

// The device's photo library as the publish page's picker reads it.
class PhotoLibrary
{
public:
    enum class MediaKind { images, videos, all };

    virtual ~PhotoLibrary() = default;

    virtual QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) = 0;
    // The album's assets from `start` on, at most `count` of them, in the album's own order.
    virtual QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) = 0;
};

// This build has no photo library: every call answers that it is unavailable.
class UnavailablePhotoLibrary final : public PhotoLibrary
{
public:
    static const QString kUnavailable; // "相册不可用"

    QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) override;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) override;
};

} // namespace lanmere
