/*
 * Drives a gallery page: loads the albums and one album's assets from the photo library, turns
 * them into tile rows, and closes the page with a list of file paths. attach starts the chain, and
 * the work after it runs in coroutines that test a guarded pointer to the page after a wait before
 * they touch its members again. The tile rows are derived state: they are rebuilt as a whole after
 * a load or a selection change, while a finished thumbnail replaces a single row.
 */
#include "features/moments/pages/moments_page/moment_publish/media_picker_view_model.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/client_temp_folder.h"
#include "features/moments/pages/moments_page/moment_publish/media_temp_copy.h"
#include "features/moments/pages/moments_page/moment_publish/publish_rules.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

constexpr Scheduler::Duration kLimitShownFor{1000};

// The pointer leads into the given list, so it holds only until that list changes; callers copy
// the asset straight away.
const PhotoAsset *findAsset(const QList<PhotoAsset> &assets, const QString &id)
{
    for (const PhotoAsset &asset : assets) {
        if (asset.id == id)
            return &asset;
    }
    return nullptr;
}

} // namespace

// Rows are keyed by asset id, which lets a finished thumbnail find its tile again through rowOfId,
// and each row is exposed under the single role "tile".
MediaPickerViewModel::MediaPickerViewModel(QObject *parent)
    : ViewModel(parent),
      m_tiles([](const PickerTile &tile) { return tile.asset.id; },
              {{"tile", [](const PickerTile &tile) { return QVariant::fromValue(tile); }}})
{
}

MediaPickerViewModel::~MediaPickerViewModel() = default;

void MediaPickerViewModel::setIsDark(bool isDark)
{
    if (m_isDark == isDark)
        return;
    m_isDark = isDark;
    Q_EMIT inputsChanged();
}

// Lowering the limit leaves picks already made alone; it only stops toggleSelect from adding more.
void MediaPickerViewModel::setMaxCount(int maxCount)
{
    if (m_maxCount == maxCount)
        return;
    m_maxCount = maxCount;
    Q_EMIT inputsChanged();
}

void MediaPickerViewModel::setIncludeVideos(bool includeVideos)
{
    if (m_includeVideos == includeVideos)
        return;
    m_includeVideos = includeVideos;
    Q_EMIT inputsChanged();
}

void MediaPickerViewModel::setVideoOnly(bool videoOnly)
{
    if (m_videoOnly == videoOnly)
        return;
    m_videoOnly = videoOnly;
    Q_EMIT inputsChanged();
}

// videoOnly wins over includeVideos: with both set the answer is videos, with only includeVideos
// it is all, with neither it is images. loadAlbums reads it when it asks for the albums, and a
// later change of either flag does not load them again.
PhotoLibrary::MediaKind MediaPickerViewModel::kind() const
{
    if (m_videoOnly)
        return PhotoLibrary::MediaKind::videos;
    return m_includeVideos ? PhotoLibrary::MediaKind::all : PhotoLibrary::MediaKind::images;
}

QString MediaPickerViewModel::albumTitle() const
{
    // The conditional yields a temporary optional whose life the reference extends, so this is a
    // copy of the current album and not a view into m_assets.
    const std::optional<PhotoAlbum> &album = m_assets ? m_assets->currentAlbum() : std::nullopt;
    return album ? album->name : QStringLiteral("相册");
}

QString MediaPickerViewModel::emptyText() const
{
    return m_videoOnly ? QStringLiteral("暂无视频") : QStringLiteral("暂无照片");
}

bool MediaPickerViewModel::isEmpty() const
{
    // A page still waiting for its assets is not reported as empty, although it has no tiles yet.
    return !m_loading && m_tiles.items().isEmpty();
}

QString MediaPickerViewModel::confirmText() const
{
    return QStringLiteral("完成 (%1)").arg(m_selected.size());
}

QList<PickerAlbumRow> MediaPickerViewModel::albums() const
{
    const std::optional<PhotoAlbum> &current = m_assets ? m_assets->currentAlbum() : std::nullopt;
    QList<PickerAlbumRow> rows;
    for (const PhotoAlbum &album : m_albums) {
        // An album not counted yet reads "0 项" and has an empty cover; both fill in when the
        // requests of albumSheetOpening come back and emit albumsChanged.
        rows.append({album.id, album.name, QString::number(m_counts.value(album.id, 0)) + QStringLiteral(" 项"),
                     m_covers.value(album.id), current && current->id == album.id});
    }
    return rows;
}

QStringList MediaPickerViewModel::selectedIds() const
{
    QStringList ids;
    for (const PhotoAsset &asset : m_selected)
        ids.append(asset.id);
    return ids;
}

void MediaPickerViewModel::attach(ProviderContainer &container)
{
    m_library = container.read(photoLibraryProvider);
    // Has to exist before loadAlbums starts, since that coroutine sets the current album on it.
    m_assets = std::make_unique<MediaPickerAssets>(m_library);
    run(loadAlbums(), [] {});
}

// Makes the first album the current one and loads its assets before it stores the album list, so
// albums, tiles and the end of loading reach the page together. A library without albums skips the
// asset load and ends as a finished, empty page.
QCoro::Task<> MediaPickerViewModel::loadAlbums()
{
    const QPointer<MediaPickerViewModel> self(this);
    // A share of its own keeps the library alive for the pending call even if the page, and
    // m_library with it, goes first.
    const std::shared_ptr<PhotoLibrary> library = m_library;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAlbum>>> listing = library->albums(kind());
    const PhotoLibraryResult<QList<PhotoAlbum>> albums = co_await std::move(listing);
    // A library that fails leaves the page loading; its close button still works.
    if (!self || !albums.ok())
        co_return;
    if (!albums.value->isEmpty()) {
        m_assets->setCurrentAlbum(albums.value->constFirst());
        QCoro::Task<std::optional<QString>> loading = m_assets->loadAssets();
        const std::optional<QString> failed = co_await std::move(loading);
        if (!self || failed)
            co_return;
    }
    m_albums = *albums.value;
    m_loading = false;
    rebuildTiles();
    Q_EMIT albumsChanged();
    Q_EMIT changed();
}

// Combines an asset with what the page knows about it now. An id in neither thumbnail collection
// keeps the default state "loading". The selection index is the position in `selected`: for the
// ids b, a the asset a gets 1, and an asset not picked gets the -1 that indexOf returns.
PickerTile MediaPickerViewModel::tileOf(const PhotoAsset &asset, const QStringList &selected) const
{
    PickerTile tile;
    tile.asset = asset;
    tile.duration = asset.isVideo ? moment_publish::durationText(asset.durationSeconds) : QString();
    if (m_thumbnailCache.contains(asset.id)) {
        tile.thumbnail = m_thumbnailCache.value(asset.id);
        tile.thumbnailState = QStringLiteral("ready");
    } else if (m_failedThumbnails.contains(asset.id)) {
        tile.thumbnailState = QStringLiteral("failed");
    }
    tile.selectionIndex = int(selected.indexOf(asset.id));
    return tile;
}

// Rebuilds each tile and not just the tapped one, because dropping a pick renumbers those after
// it: with a, b, c picked, removing a moves b from 1 to 0 and c from 2 to 1. The ids are gathered
// once for the whole pass.
void MediaPickerViewModel::rebuildTiles()
{
    QList<PickerTile> tiles;
    const QList<PhotoAsset> &assets = m_assets ? m_assets->assets() : QList<PhotoAsset>();
    tiles.reserve(assets.size());
    const QStringList selected = selectedIds();
    for (const PhotoAsset &asset : assets)
        tiles.append(tileOf(asset, selected));
    m_tiles.setItems(std::move(tiles));
}

// Takes its parameters by value, because the coroutine still needs them after a wait, when the
// caller's references may be gone.
QCoro::Task<std::optional<QUrl>> MediaPickerViewModel::thumbnailFile(PhotoAsset asset, QSize size)
{
    // Made on first use and removed with its files when the page is destroyed, so the URLs handed
    // out are good only as long as this view model lives.
    if (!m_thumbnailFolder) {
        QDir().mkpath(clientTempFolder());
        m_thumbnailFolder = std::make_unique<QTemporaryDir>(QDir(clientTempFolder()).filePath(QStringLiteral("picker_XXXXXX")));
    }
    const QPointer<MediaPickerViewModel> self(this);
    const std::shared_ptr<PhotoLibrary> library = m_library;
    QCoro::Task<std::optional<QByteArray>> asking = library->thumbnail(asset, size, kThumbnailQuality);
    const std::optional<QByteArray> bytes = co_await std::move(asking);
    if (!self || !bytes || bytes->isEmpty() || !m_thumbnailFolder->isValid())
        co_return std::nullopt;
    // The id is hashed to get a valid file name, and the width is added so that the 300-wide tile
    // and the 120-wide cover of one asset end in _300.jpg and _120.jpg and do not overwrite each
    // other.
    const QByteArray name = QCryptographicHash::hash(asset.id.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString path = m_thumbnailFolder->filePath(QStringLiteral("%1_%2.jpg").arg(QString::fromLatin1(name)).arg(size.width()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        co_return std::nullopt;
    // The QFile is destroyed, and so closed, as the coroutine body ends, before the waiting caller
    // goes on with the URL.
    co_return QUrl::fromLocalFile(path);
}

void MediaPickerViewModel::loadThumbnail(const QString &assetId)
{
    if (!m_assets || m_thumbnailCache.contains(assetId) || m_failedThumbnails.contains(assetId))
        return;
    const PhotoAsset *asset = findAsset(m_assets->assets(), assetId);
    if (!asset)
        return;
    run(thumbnailFile(*asset, kThumbnailSize), [this, assetId](const std::optional<QUrl> &file) {
        if (file)
            m_thumbnailCache.insert(assetId, *file);
        else
            m_failedThumbnails.insert(assetId);
        // Only the tile's own row, and only while its album is shown.
        const int row = m_tiles.rowOfId(assetId);
        // Built from the present selection, which may have changed while the picture was loading.
        if (row >= 0)
            m_tiles.upsert({tileOf(m_tiles.items().at(row).asset, selectedIds())});
    });
}

// Looks for a held pick before it tests the limit, so a full selection can still be reduced: at a
// limit of 9 with nine held, tapping a held one leaves eight, while tapping a tenth only shows the
// bar.
void MediaPickerViewModel::toggleSelect(const QString &assetId)
{
    GlobalHaptics::selection(container());
    const qsizetype held = selectedIds().indexOf(assetId);
    if (held >= 0) {
        m_selected.removeIf([&](const PhotoAsset &asset) { return asset.id == assetId; });
    } else if (m_selected.size() < m_maxCount) {
        const PhotoAsset *asset = m_assets ? findAsset(m_assets->assets(), assetId) : nullptr;
        if (!asset)
            return;
        // Keeps a copy of the asset, so the pick stays usable once another album's assets have
        // replaced the ones shown.
        m_selected.append(*asset);
    } else {
        if (container())
            container()->read(appSnackBarProvider)->plain(QStringLiteral("最多选择 %1 个").arg(m_maxCount), kLimitShownFor);
        return;
    }
    rebuildTiles();
    Q_EMIT changed();
}

// A count or cover that fails to load is not stored, so the next opening of the sheet asks for it
// again.
void MediaPickerViewModel::albumSheetOpening()
{
    for (const PhotoAlbum &album : m_albums) {
        if (!m_counts.contains(album.id)) {
            const std::shared_ptr<PhotoLibrary> library = m_library;
            run(library->assetCount(album), [this, id = album.id](const std::optional<int> &count) {
                if (!count)
                    return;
                m_counts.insert(id, *count);
                Q_EMIT albumsChanged();
            });
        }
        if (!m_covers.contains(album.id))
            run(loadCover(album), [] {});
    }
}

// Takes the first asset the library returns as the cover. An empty album, a failed listing or a
// failed thumbnail leaves the cover unset.
QCoro::Task<> MediaPickerViewModel::loadCover(PhotoAlbum album)
{
    const QPointer<MediaPickerViewModel> self(this);
    const std::shared_ptr<PhotoLibrary> library = m_library;
    QCoro::Task<PhotoLibraryResult<QList<PhotoAsset>>> first = library->assets(album, 0, 1);
    const PhotoLibraryResult<QList<PhotoAsset>> found = co_await std::move(first);
    if (!self || !found.ok() || found.value->isEmpty())
        co_return;
    QCoro::Task<std::optional<QUrl>> making = thumbnailFile(found.value->constFirst(), kCoverSize);
    const std::optional<QUrl> cover = co_await std::move(making);
    if (!self || !cover)
        co_return;
    m_covers.insert(album.id, *cover);
    Q_EMIT albumsChanged();
}

// Ignores the album already shown, which spares a reload, and an id that is not among the loaded
// albums.
void MediaPickerViewModel::chooseAlbum(const QString &albumId)
{
    const std::optional<PhotoAlbum> &current = m_assets ? m_assets->currentAlbum() : std::nullopt;
    if (!m_assets || (current && current->id == albumId))
        return;
    for (const PhotoAlbum &album : m_albums) {
        if (album.id == albumId) {
            run(switchAlbum(album), [] {});
            return;
        }
    }
}

QCoro::Task<> MediaPickerViewModel::switchAlbum(PhotoAlbum album)
{
    const QPointer<MediaPickerViewModel> self(this);
    // Set before the load, so that the title and the mark in the album sheet change at once, while
    // the old tiles stay in the model until rebuildTiles runs.
    m_assets->setCurrentAlbum(album);
    m_loading = true;
    Q_EMIT changed();
    Q_EMIT albumsChanged();
    QCoro::Task<std::optional<QString>> loading = m_assets->loadAssets();
    const std::optional<QString> failed = co_await std::move(loading);
    if (!self || failed)
        co_return;
    m_loading = false;
    rebuildTiles();
    Q_EMIT changed();
}

void MediaPickerViewModel::confirm()
{
    if (m_selected.isEmpty() || m_confirming)
        return;
    // Stays set until the page closes at the end of confirmSelection, so a second tap cannot start
    // another run.
    m_confirming = true;
    Q_EMIT changed();
    GlobalHaptics::medium(container());
    run(confirmSelection(), [] {});
}

// Resolves the picks one at a time, so the paths come out in selection order. An asset with
// neither an existing file nor stored bytes is skipped: three picks with one unreadable give two
// paths.
QCoro::Task<> MediaPickerViewModel::confirmSelection()
{
    const QPointer<MediaPickerViewModel> self(this);
    const std::shared_ptr<PhotoLibrary> library = m_library;
    // The loop walks a copy, so a tile toggled during a wait cannot change the list under it.
    const QList<PhotoAsset> selected = m_selected;
    QStringList paths;
    for (const PhotoAsset &asset : selected) {
        QCoro::Task<std::optional<QString>> locating = library->file(asset);
        const std::optional<QString> file = co_await std::move(locating);
        if (file && QFile::exists(*file)) {
            paths.append(*file);
            continue;
        }
        QCoro::Task<std::optional<QByteArray>> reading = library->storedBytes(asset);
        const std::optional<QByteArray> bytes = co_await std::move(reading);
        if (!bytes)
            continue;
        if (const std::optional<QString> copy = moment_publish::writeTemporaryCopy(asset, *bytes, clientTempFolder()))
            paths.append(*copy);
    }
    // Tested only here because the loop works on locals alone; if the page has gone, the paths are
    // dropped.
    if (!self)
        co_return;
    close(QVariant(paths));
}

void MediaPickerViewModel::dismiss()
{
    close();
}

} // namespace lanmere
