/*
 * Gathers the files and folders that count as the client's storage, and empties its caches.
 * CacheFolders::current() resolves the cache paths, roots() joins them with the document files for
 * measuring, and clearCaches() is handed folders already resolved. That split lets the paths be
 * looked up on the UI thread while the clearing runs on workerPool().
 */
#include "features/settings/services/client_storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkDiskCache>
#include <QPixmapCache>
#include <QQuickWindow>
#include <QStandardPaths>

#include "core/services/storage/isar.h"
#include "core/services/storage/store_opener.h"
#include "core/utils/client_temp_folder.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/services/downloaded_files.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/utils/media_image_store.h"
#include "shared/utils/network_image_cache.h"

namespace lanmere::client_storage {

QThreadPool &workerPool()
{
    // Made once, on the first call, which must come after the application object exists: without
    // it the pool would have no parent to end it.
    static QThreadPool *pool = [] {
        // Owned by the application, so it ends before Qt does.
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

CacheFolders CacheFolders::current()
{
    return {clientTempFolder(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            NetworkImageCache::shared().directory()};
}

StorageRoots roots(DownloadedFiles &downloads)
{
    const CacheFolders caches = CacheFolders::current();
    StorageRoots roots;
    roots.documentFiles = Isar::dataFilePaths(defaultStoreDirectory()) + downloads.paths();
    roots.documentFolders = {CustomEmojiFolder::path()};
    // The network image folder is not listed, because it lies inside the cache folder and would be
    // counted twice.
    roots.cacheFolders = {caches.temp, caches.cache};
    return roots;
}

std::optional<QString> clearCaches(const CacheFolders &folders)
{
    // Checked before anything is cleared, so this failure leaves the caches untouched. QDir also
    // takes an empty path for the working directory, whose entries would then be deleted.
    if (folders.cache.isEmpty())
        return QStringLiteral("无法确定缓存文件夹");
    AvatarCacheManager::clear();
    MediaImageStore::instance().clear();
    // Qt's disk cache keeps its own size account and folder layout: it empties itself.
    NetworkImageCache::shared().withDiskCache([](QNetworkDiskCache &cache) { cache.clear(); });
    clearFolderEntries(folders.temp);
    // Spares the folder whose cache has just emptied itself, so the sweep does not remove what
    // that cache still manages.
    clearFolderEntries(folders.cache, {folders.networkImages});
    return std::nullopt;
}

void releaseDecodedImages()
{
    QPixmapCache::clear();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // Clearing the pixmap cache does not reach what a Quick window holds for its scene, so each
    // one is asked separately; other kinds of window are passed over.
    for (QWindow *window : windows) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            quick->releaseResources();
    }
}

} // namespace lanmere::client_storage
