#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "features/moments/pages/moments_page/media_picker/photo_library.h"

namespace lanmere {

// The album part of the publish page's media picker: the current album and its assets, at
// most the first kMaxAssets of it. The page that owns it chooses the album.
class MediaPickerAssets : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAssets = 2000;

    explicit MediaPickerAssets(std::shared_ptr<PhotoLibrary> library, QObject *parent = nullptr);

    const std::optional<PhotoAlbum> &currentAlbum() const { return m_currentAlbum; }
    void setCurrentAlbum(std::optional<PhotoAlbum> album) { m_currentAlbum = std::move(album); }
    const QList<PhotoAsset> &assets() const { return m_assets; }

    // Loads the current album's assets; nothing without an album. A failure of the library is
    // the caller's (its reason comes back) and the assets stay as they were; a reply that lands
    // after the picker went is dropped.
    QCoro::Task<std::optional<QString>> loadAssets();

Q_SIGNALS:
    void assetsChanged();

private:
    std::shared_ptr<PhotoLibrary> m_library;
    std::optional<PhotoAlbum> m_currentAlbum;
    QList<PhotoAsset> m_assets;
};

} // namespace lanmere
