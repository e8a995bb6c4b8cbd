/*
 * Serves the picker's albums, pages of assets, thumbnails and files from local folders. Each album
 * id made by albums() carries the kind and the folder path, and assets() takes it apart again to
 * know what to scan. Folder scans and picture decoding run as jobs on m_pool with copied
 * arguments, while the listing and count caches are touched only in the coroutine bodies. Paths
 * that come back from the caller are checked against the roots before they are used.
 */
#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QThread>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

#include "core/utils/client_temp_folder.h"
#include "core/utils/off_thread.h"
#include "core/utils/video_thumbnailer.h"
#include "features/moments/pages/moments_page/media_picker/media_folder_scan.h"

namespace lanmere {

namespace {

using Kind = PhotoLibrary::MediaKind;

// An album's id names its kind too: the picker hands only the album back.
QString kindKey(Kind kind)
{
    switch (kind) {
    case Kind::images:
        return QStringLiteral("images");
    case Kind::videos:
        return QStringLiteral("videos");
    case Kind::all:
        break;
    }
    return QStringLiteral("all");
}

struct AlbumRef
{
    Kind kind = Kind::all;
    QString folder;
};

// Splits at the first colon only, so a path with colons of its own stays whole: "images:/a/b:c"
// gives images and "/a/b:c". An id without a colon or with an unknown key gives nothing.
std::optional<AlbumRef> parseAlbum(const QString &id)
{
    const qsizetype colon = id.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString key = id.left(colon);
    // A new kind must be added to this list as well as to kindKey(), or its albums could be listed
    // but not opened.
    for (const Kind kind : {Kind::images, Kind::videos, Kind::all}) {
        if (kindKey(kind) == key)
            return AlbumRef{kind, id.mid(colon + 1)};
    }
    return std::nullopt;
}

// The picture decoded at the size that covers `box` (the grid crops it to fill), never larger
// than the file, as a JPEG of that quality; transparency goes on white.
QByteArray pictureThumbnail(const QString &path, QSize box, int quality)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize full = reader.size();
    // Without a size from the header there is no scale to work out; the empty result means failure
    // to thumbnail().
    if (!full.isValid() || box.isEmpty())
        return {};
    // The reader scales before it turns the picture: a quarter turn swaps the box's sides.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize wanted = turned ? box.transposed() : box;
    // The larger ratio wins, so both sides cover the box: 4000x3000 for a 200x200 box has ratios
    // 0.05 and 0.067, and decodes at 267x200. The cap of 1.0 keeps a small picture at its own
    // size.
    const double scale = std::min(1.0, std::max(double(wanted.width()) / full.width(), double(wanted.height()) / full.height()));
    reader.setScaledSize(QSize(std::max(1, int(std::lround(full.width() * scale))),
                               std::max(1, int(std::lround(full.height() * scale)))));
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // JPEG has no alpha channel, so the picture is flattened before it is saved.
    if (picture.hasAlphaChannel()) {
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The painter is a temporary: it has ended by the time flat is assigned to picture.
        QPainter(&flat).drawImage(0, 0, picture);
        picture = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPEG", quality))
        return {};
    return bytes;
}

} // namespace

QStringList FolderPhotoLibrary::defaultRoots()
{
    // Pictures stay first: albums() swaps a pair of roots to put the videos folder in front.
    return {QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)};
}

// The pool gets half the ideal thread count but at least two: 8 gives 4, and 2 still gives 2, so
// one slow job doesn't hold up all the others.
FolderPhotoLibrary::FolderPhotoLibrary(QStringList roots, std::shared_ptr<VideoThumbnailer> thumbnailer)
    : m_roots(std::move(roots)), m_thumbnailer(std::move(thumbnailer))
{
    // Listing and decoding wait on the disk as much as they compute.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
}

FolderPhotoLibrary::~FolderPhotoLibrary()
{
    // Jobs still queued are dropped first, so the wait covers only those already running.
    m_pool.clear();
    m_pool.waitForDone();
}

QCoro::Task<PhotoLibrary::Permission> FolderPhotoLibrary::requestPermission()
{
    // A missing root is passed over, but one that exists and is no folder, or can't be listed and
    // entered, denies the whole library.
    for (const QString &root : std::as_const(m_roots)) {
        const QFileInfo folder(root);
        if (folder.exists() && (!folder.isDir() || !folder.isReadable() || !folder.isExecutable()))
            co_return Permission::denied;
    }
    co_return Permission::authorized;
}

QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> FolderPhotoLibrary::albums(MediaKind kind)
{
    // Videos first when videos are asked for.
    QStringList roots = m_roots;
    if (kind == Kind::videos && roots.size() == 2)
        std::swap(roots[0], roots[1]);
    QFuture<QList<media_folder_scan::FolderAlbum>> scanning
        = runOffThread(m_pool, [roots, kind] { return media_folder_scan::albums(roots, kind); });
    const QList<media_folder_scan::FolderAlbum> found = co_await scanning;
    QList<PhotoAlbum> albums;
    for (const media_folder_scan::FolderAlbum &folder : found) {
        const QString id = kindKey(kind) + u':' + folder.path;
        // The key includes the kind, so one folder keeps separate counts for its pictures and its
        // videos.
        m_counts.insert(id, folder.count);
        albums.append(PhotoAlbum{id, folder.name, folder.count});
    }
    co_return PhotoLibraryResult<QList<PhotoAlbum>>{albums, {}};
}

QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> FolderPhotoLibrary::assets(PhotoAlbum album, int start, int count)
{
    const std::optional<AlbumRef> ref = parseAlbum(album.id);
    // The folder comes out of the caller's id, so it is checked here; one deleted since the scan
    // fails too, because it no longer resolves.
    if (!ref || !media_folder_scan::liesUnder(ref->folder, m_roots))
        co_return PhotoLibraryResult<QList<PhotoAsset>>::failed(QStringLiteral("相册不存在"));
    std::shared_ptr<const QList<PhotoAsset>> listing = m_listings.value(album.id);
    // Start 0 scans again even when a listing is cached; a later start scans only when there is
    // none. Pages after the first thus cut from one fixed list, and files added meanwhile don't
    // shift them.
    if (start == 0 || !listing) {
        QFuture<QList<PhotoAsset>> reading
            = runOffThread(m_pool, [folder = ref->folder, kind = ref->kind] { return media_folder_scan::assets(folder, kind); });
        listing = std::make_shared<const QList<PhotoAsset>>(co_await reading);
        m_listings.insert(album.id, listing);
        // The count from albums() may be older than this scan, so it is replaced to match the
        // listing.
        m_counts.insert(album.id, int(listing->size()));
    }
    // A start past the end gives an empty page, and the last page may be short: 250 assets from
    // 200 with a count of 100 give 50. A count of -1 would mean "to the end" to mid(), hence the
    // floor at 0.
    const qsizetype from = std::clamp<qsizetype>(start, 0, listing->size());
    co_return PhotoLibraryResult<QList<PhotoAsset>>{listing->mid(from, std::max(0, count)), {}};
}

QCoro::Task<std::optional<int>> FolderPhotoLibrary::assetCount(PhotoAlbum album)
{
    // Answers from the cache alone and never scans: an album neither albums() nor assets() has met
    // yet has no count.
    if (m_counts.contains(album.id))
        co_return m_counts.value(album.id);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> FolderPhotoLibrary::thumbnail(PhotoAsset asset, QSize size, int quality)
{
    if (!media_folder_scan::liesUnder(asset.id, m_roots))
        co_return std::nullopt;
    if (asset.isVideo) {
        // Only the width of the asked size goes to the video path.
        QCoro::Task<std::optional<QByteArray>> still = videoStill(asset.id, size.width());
        co_return co_await std::move(still);
    }
    QFuture<QByteArray> decoding
        = runOffThread(m_pool, [path = asset.id, size, quality] { return pictureThumbnail(path, size, quality); });
    const QByteArray bytes = co_await decoding;
    if (bytes.isEmpty())
        co_return std::nullopt;
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> FolderPhotoLibrary::videoStill(QString path, int width)
{
    if (!m_thumbnailer)
        co_return std::nullopt;
    // The folder is made at the first still and then shared by later ones; QTemporaryDir deletes
    // it along with the library. Its parent has to exist beforehand, hence the mkpath().
    if (!m_stills) {
        QDir().mkpath(clientTempFolder());
        m_stills = std::make_unique<QTemporaryDir>(QDir(clientTempFolder()).filePath(QStringLiteral("stills_XXXXXX")));
    }
    if (!m_stills->isValid())
        co_return std::nullopt;
    // Held until the coroutine returns, so the slot covers reading and removing the file as well
    // as making it.
    const TaskSlots::Held slot = co_await m_stillSlots.take();
    // This copy keeps the thumbnailer alive across the await below.
    const std::shared_ptr<VideoThumbnailer> thumbnailer = m_thumbnailer;
    QCoro::Task<std::optional<QString>> making = thumbnailer->thumbnail(path, m_stills->path(), width);
    const std::optional<QString> file = co_await std::move(making);
    if (!file)
        co_return std::nullopt;
    QFile still(*file);
    const QByteArray bytes = still.open(QIODevice::ReadOnly) ? still.readAll() : QByteArray();
    // The bytes are in memory by now; removing the file, even after a failed read, keeps stills
    // from piling up.
    still.remove();
    if (bytes.isEmpty())
        co_return std::nullopt;
    co_return bytes;
}

QCoro::Task<std::optional<QString>> FolderPhotoLibrary::file(PhotoAsset asset)
{
    // liesUnder() accepts folders too, the roots among them, so isFile() is needed to hand out
    // files only.
    if (!media_folder_scan::liesUnder(asset.id, m_roots) || !QFileInfo(asset.id).isFile())
        co_return std::nullopt;
    co_return asset.id;
}

QCoro::Task<std::optional<QByteArray>> FolderPhotoLibrary::storedBytes(PhotoAsset)
{
    co_return std::nullopt;
}

} // namespace lanmere
