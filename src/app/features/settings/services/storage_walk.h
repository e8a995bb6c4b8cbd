#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace lanmere {

// What the client keeps on disk, in bytes: its files among the user's documents by kind, and
// its caches.
struct StorageInfo
{
    std::int64_t totalSize = 0; // imagesSize + videosSize + otherSize
    std::int64_t imagesSize = 0;
    std::int64_t videosSize = 0;
    std::int64_t otherSize = 0;
    std::int64_t cacheSize = 0;

    friend bool operator==(const StorageInfo &, const StorageInfo &) = default;
};

enum class StorageKind { image, video, other };

// By the name's ending, whatever its case: ".jpg", ".jpeg", ".png", ".gif", ".webp" are
// images, ".mp4", ".mov", ".avi", ".mkv" videos, anything else (no ending too) other.
StorageKind storageKindOf(QStringView path);

// Where the figures come from. Documents are only the files named here and the contents of
// the folders named here, never a whole documents folder: the rest there is the user's.
struct StorageRoots
{
    QStringList documentFiles;
    QStringList documentFolders;
    QStringList cacheFolders;
};

// Walks the roots (regular files only, links neither followed nor counted, unreadable files
// and folders skipped, missing ones counting nothing). Touches only the file system: safe on
// any thread.
StorageInfo calculateStorage(const StorageRoots &roots);

// Empties `folder` by its direct entries: a regular file is deleted, a folder with all it
// holds, a link or anything else is left; entries named in `keep` (full paths) are left too.
// A failure on one entry moves on to the next. Safe on any thread.
void clearFolderEntries(const QString &folder, const QStringList &keep = {});

} // namespace lanmere
