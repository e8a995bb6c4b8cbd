#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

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
    int durationSeconds = 0;
    // The file name the library keeps for it (its extension tells the format); may be empty.
    QString fileName;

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

// The device's photo library as the publish page and its picker read it.
class PhotoLibrary
{
public:
    enum class MediaKind { images, videos, all };
    // Only `authorized` lets the picker open; a limited grant is refused like a denial.
    enum class Permission { denied, limited, authorized };

    virtual ~PhotoLibrary() = default;

    // False where the platform has no library at all: the page says so instead of asking.
    virtual bool isAvailable() const { return true; }
    virtual QCoro::Task<Permission> requestPermission() = 0;
    virtual QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) = 0;
    // The album's assets from `start` on, at most `count` of them, in the album's own order.
    virtual QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) = 0;
    virtual QCoro::Task<std::optional<int>> assetCount(PhotoAlbum album) = 0;
    // An encoded picture of the asset fitting `size`; nothing when none can be made.
    virtual QCoro::Task<std::optional<QByteArray>> thumbnail(PhotoAsset asset, QSize size, int quality) = 0;
    // The asset's local file, when it has one on this device.
    virtual QCoro::Task<std::optional<QString>> file(PhotoAsset asset) = 0;
    // The asset's whole stored file as bytes (for one kept elsewhere than a local file).
    virtual QCoro::Task<std::optional<QByteArray>> storedBytes(PhotoAsset asset) = 0;
};

// A platform without a photo library: every call answers that it is unavailable.
class UnavailablePhotoLibrary final : public PhotoLibrary
{
public:
    static const QString kUnavailable; // "相册不可用"

    bool isAvailable() const override { return false; }
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) override;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) override;
    QCoro::Task<std::optional<int>> assetCount(PhotoAlbum album) override;
    QCoro::Task<std::optional<QByteArray>> thumbnail(PhotoAsset asset, QSize size, int quality) override;
    QCoro::Task<std::optional<QString>> file(PhotoAsset asset) override;
    QCoro::Task<std::optional<QByteArray>> storedBytes(PhotoAsset asset) override;
};

// The user's pictures and videos folders (FolderPhotoLibrary).
extern const Provider<PhotoLibrary> photoLibraryProvider;

} // namespace lanmere
