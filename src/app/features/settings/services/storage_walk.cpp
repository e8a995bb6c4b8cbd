/*
 * Measures and empties folders on disk. calculateStorage() sorts document files into images,
 * videos and others by their endings, and adds cache files to one sum whatever their kind.
 * clearFolderEntries() empties a folder but leaves the folder itself. Symbolic links met inside
 * the folders are not followed, so what they point to is neither counted nor deleted.
 */
#include "features/settings/services/storage_walk.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <array>

namespace lanmere {

namespace {

constexpr std::array kImageEndings{u".jpg", u".jpeg", u".png", u".gif", u".webp"};
constexpr std::array kVideoEndings{u".mp4", u".mov", u".avi", u".mkv"};

template<typename Endings>
bool endsWithAny(QStringView path, const Endings &endings)
{
    for (const char16_t *ending : endings) {
        if (path.endsWith(QStringView(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void addFile(StorageInfo &info, QStringView path, std::int64_t size)
{
    switch (storageKindOf(path)) {
    case StorageKind::image:
        info.imagesSize += size;
        break;
    case StorageKind::video:
        info.videosSize += size;
        break;
    case StorageKind::other:
        info.otherSize += size;
        break;
    }
}

// Regular files, hidden ones too; no links, no devices, sockets or pipes. The iterator does
// not descend into linked folders unless told to.
constexpr QDir::Filters kRegularFiles = QDir::Files | QDir::Hidden | QDir::NoSymLinks;

// Calls onFile with the path and size in bytes of each regular file at any depth. A folder that
// does not exist yields no files and so adds nothing.
template<typename OnFile>
void walk(const QString &folder, OnFile onFile)
{
    QDirIterator it(folder, kRegularFiles, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        onFile(info.filePath(), info.size());
    }
}

} // namespace

// Goes by the end of the name alone, in any letter case, and never opens the file: "IMG.JPG" is an
// image, "clip.mp4.part" is other.
StorageKind storageKindOf(QStringView path)
{
    if (endsWithAny(path, kImageEndings))
        return StorageKind::image;
    if (endsWithAny(path, kVideoEndings))
        return StorageKind::video;
    return StorageKind::other;
}

StorageInfo calculateStorage(const StorageRoots &roots)
{
    StorageInfo info;
    for (const QString &path : roots.documentFiles) {
        const QFileInfo file(path);
        // Applies walk()'s rule to single paths. isFile() looks through a link at its target, so
        // links need their own test; a file that is gone fails isFile() and adds nothing.
        if (file.isFile() && !file.isSymLink())
            addFile(info, path, file.size());
    }
    for (const QString &folder : roots.documentFolders)
        walk(folder, [&info](const QString &path, std::int64_t size) { addFile(info, path, size); });
    for (const QString &folder : roots.cacheFolders)
        walk(folder, [&info](const QString &, std::int64_t size) { info.cacheSize += size; });
    // The cache stays out of the total: images 30, videos 50 and others 20 give 100, even with a
    // cacheSize of 40.
    info.totalSize = info.imagesSize + info.videosSize + info.otherSize;
    return info;
}

// Only the folder's direct entries are compared with keep, so a path deeper down does not protect
// the subfolder around it. The comparison is textual: "/c//net/" is cleaned to "/c/net" and
// matches, but a relative path does not match an absolute one.
void clearFolderEntries(const QString &folder, const QStringList &keep)
{
    QStringList kept;
    for (const QString &path : keep)
        kept.append(QDir::cleanPath(path));
    // The list is complete before the first removal, so deleting does not disturb the iteration.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || kept.contains(QDir::cleanPath(entry.filePath())))
            continue;
        // Results are ignored: an entry that cannot be removed stays, and the loop goes on to the
        // next. What is neither a folder nor a regular file, such as a socket, is left in place.
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else if (entry.isFile())
            QFile::remove(entry.filePath());
    }
}

} // namespace lanmere
