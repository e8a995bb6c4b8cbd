#pragma once

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>

#include "features/moments/pages/moments_page/media_picker/photo_library.h"
#include "core/utils/task_slots.h"

namespace lanmere {

class VideoThumbnailer;

// The user's pictures and videos folders as the photo library: every folder under the roots
// that holds media of the kind asked is an album (a root first, then its sub-folders), its
// files the assets, newest first. An asset's id is its path; it is always a local file, and
// only files under the roots are handed out.
//
// The client otherwise keeps its work on the UI thread, but a folder of thousands of files
// takes a noticeable time to list and every picture must be decoded for its thumbnail: that
// runs on the library's own pool, so the picker's grid keeps scrolling meanwhile.
class FolderPhotoLibrary final : public PhotoLibrary
{
public:
    // The XDG Pictures and Videos folders.
    static QStringList defaultRoots();

    FolderPhotoLibrary(QStringList roots, std::shared_ptr<VideoThumbnailer> thumbnailer);
    ~FolderPhotoLibrary() override;

    // Authorized while every existing root can be read (no folder at all is an empty library).
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> albums(MediaKind kind) override;
    // The first page lists the album's folder afresh; later pages read that listing.
    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> assets(PhotoAlbum album, int start, int count) override;
    QCoro::Task<std::optional<int>> assetCount(PhotoAlbum album) override;
    // A picture decoded at about the asked size (never whole), a video's first frame.
    QCoro::Task<std::optional<QByteArray>> thumbnail(PhotoAsset asset, QSize size, int quality) override;
    QCoro::Task<std::optional<QString>> file(PhotoAsset asset) override;
    // Every asset is a local file: there are no stored bytes apart from it.
    QCoro::Task<std::optional<QByteArray>> storedBytes(PhotoAsset asset) override;

private:
    QCoro::Task<std::optional<QByteArray>> videoStill(QString path, int width);

    QStringList m_roots;
    std::shared_ptr<VideoThumbnailer> m_thumbnailer;
    QThreadPool m_pool;
    // Album id → its folder's last listing.
    QHash<QString, std::shared_ptr<const QList<PhotoAsset>>> m_listings;
    QHash<QString, int> m_counts;
    std::unique_ptr<QTemporaryDir> m_stills;
    TaskSlots m_stillSlots{2}; // each still is a media player of its own
};

} // namespace lanmere
