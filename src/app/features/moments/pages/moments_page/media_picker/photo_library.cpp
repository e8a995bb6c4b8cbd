#include "features/moments/pages/moments_page/media_picker/photo_library.h"

namespace lanmere {

const QString UnavailablePhotoLibrary::kUnavailable = QStringLiteral("相册不可用");

QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> UnavailablePhotoLibrary::albums(MediaKind)
{
    co_return PhotoLibraryResult<QList<PhotoAlbum>>::failed(kUnavailable);
}

QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> UnavailablePhotoLibrary::assets(PhotoAlbum, int, int)
{
    co_return PhotoLibraryResult<QList<PhotoAsset>>::failed(kUnavailable);
}

} // namespace lanmere
