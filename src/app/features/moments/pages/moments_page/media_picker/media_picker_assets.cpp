/*
 * Fetches the first page of the chosen album from the library and, once it has arrived, replaces
 * the held list and signals the change.
 */
#include "features/moments/pages/moments_page/media_picker/media_picker_assets.h"

#include <QPointer>

namespace lanmere {

MediaPickerAssets::MediaPickerAssets(std::shared_ptr<PhotoLibrary> library, QObject *parent)
    : QObject(parent), m_library(std::move(library))
{
}

QCoro::Task<std::optional<QString>> MediaPickerAssets::loadAssets()
{
    if (!m_currentAlbum)
        co_return std::nullopt;
    // Both locals outlive the await: self tells whether this object still exists, and library
    // keeps the source alive meanwhile.
    QPointer<MediaPickerAssets> self(this);
    std::shared_ptr<PhotoLibrary> library = m_library;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> asking = library->assets(*m_currentAlbum, 0, kMaxAssets);
    PhotoLibraryResult<QList<PhotoAsset>> reply = co_await std::move(asking);
    if (!reply.ok())
        co_return reply.error;
    if (!self)
        co_return std::nullopt;
    m_assets = std::move(*reply.value);
    Q_EMIT assetsChanged();
    co_return std::nullopt;
}

} // namespace lanmere
