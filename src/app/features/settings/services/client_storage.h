#pragma once

#include <QString>
#include <QThreadPool>

#include <optional>

#include "features/settings/services/storage_walk.h"

namespace lanmere {

class DownloadedFiles;

// The client's own files as the storage page measures and clears them. Documents: the local
// store's files, the custom emoji copies and the downloaded message files on record. Caches:
// the client's temporary folder and its cache folder. Nothing else of the user's is read, and
// the store, downloads, preferences and keyring are never cleared.
namespace client_storage {

struct CacheFolders
{
    QString temp;
    QString cache;
    // The network image cache's folder inside `cache`, which that cache empties itself.
    QString networkImages;

    // The client's temporary folder and the application's cache folder. On the UI thread: it
    // makes the network image cache if nothing has yet.
    static CacheFolders current();
};

// The walks and clears run on this pool's one thread, in the order given, so a clear never
// races a walk of the same folders.
QThreadPool &workerPool();

// Reads the downloaded-files record, so on the thread that owns it.
StorageRoots roots(DownloadedFiles &downloads);

// Empties the caches: those that keep an index through their owners (the avatar files, the
// network image cache, the message-picture copies), the rest of both folders entry by entry.
// A folder that does not exist is skipped. The failure's text when the cache folder cannot be
// resolved. Safe on any thread.
std::optional<QString> clearCaches(const CacheFolders &folders);

// Drops the decoded pictures held in memory, the cached and those on screen (redecoded on
// their next frame). On the UI thread.
void releaseDecodedImages();

} // namespace client_storage

} // namespace lanmere
