/*
 * Holds the photo library that refuses every request, and the provider that builds the
 * folder-backed one.
 */
#include "features/moments/pages/moments_page/media_picker/photo_library.h"

#include <memory>

#include "core/state/provider_container.h"
#include "core/utils/video_thumbnailer.h"
#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"

namespace lanmere {

// One text shared by albums() and assets(), the two calls whose result can carry a reason; the
// others answer with an empty optional.
const QString UnavailablePhotoLibrary::kUnavailable = QStringLiteral("相册不可用");

QCoro::Task<PhotoLibrary::Permission> UnavailablePhotoLibrary::requestPermission()
{
    // A denial keeps the picker shut even when a caller asks without looking at isAvailable()
    // first.
    co_return Permission::denied;
}

QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> UnavailablePhotoLibrary::albums(MediaKind)
{
    co_return PhotoLibraryResult<QList<PhotoAlbum>>::failed(kUnavailable);
}

QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> UnavailablePhotoLibrary::assets(PhotoAlbum, int, int)
{
    co_return PhotoLibraryResult<QList<PhotoAsset>>::failed(kUnavailable);
}

QCoro::Task<std::optional<int>> UnavailablePhotoLibrary::assetCount(PhotoAlbum)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> UnavailablePhotoLibrary::thumbnail(PhotoAsset, QSize, int)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> UnavailablePhotoLibrary::file(PhotoAsset)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> UnavailablePhotoLibrary::storedBytes(PhotoAsset)
{
    co_return std::nullopt;
}

// The thumbnailer comes from the same container, so the library shares that instance instead of
// making its own.
const Provider<PhotoLibrary> photoLibraryProvider{"photoLibrary", [](ProviderContainer &container) {
    return std::make_shared<FolderPhotoLibrary>(FolderPhotoLibrary::defaultRoots(), container.read(videoThumbnailerProvider));
}};

} // namespace lanmere
