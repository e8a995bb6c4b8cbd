/*
 * Finds the folders that hold media, lists the files of one folder, and tells whether a path
 * belongs to the roots. albums() counts and assets() lists with the same file filter and the same
 * matches(), so both go by one rule. Nothing is kept between calls: every call reads the disk
 * again and blocks until it is done.
 */
#include "features/moments/pages/moments_page/media_picker/media_folder_scan.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "core/utils/upload_mime.h"
#include "features/moments/pages/moments_page/media_picker/video_duration.h"

namespace lanmere::media_folder_scan {

namespace {

constexpr QDir::Filters kFiles = QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;
// Links to folders are left out, so a link to a parent can't lead walk() round in a circle.
constexpr QDir::Filters kFolders = QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot | QDir::NoSymLinks;

int countIn(const QString &folder, PhotoLibrary::MediaKind kind)
{
    int count = 0;
    QDirIterator files(folder, kFiles);
    while (files.hasNext()) {
        files.next();
        if (matches(files.fileName(), kind))
            ++count;
    }
    return count;
}

// Adds a folder before its children, which puts parents first. A folder without matching files
// isn't listed, yet its children are still visited.
void walk(const QString &folder, int depth, PhotoLibrary::MediaKind kind, QList<FolderAlbum> &found)
{
    if (const int count = countIn(folder, kind); count > 0)
        found.append({folder, QDir(folder).dirName(), count});
    // The root is depth 0, so with kMaxDepth at 4 a folder four levels down is still counted but
    // its children are not.
    if (depth >= kMaxDepth)
        return;
    const QStringList children = QDir(folder).entryList(kFolders, QDir::Name);
    for (const QString &child : children)
        walk(QDir(folder).filePath(child), depth + 1, kind, found);
}

} // namespace

bool isImageName(const QString &name)
{
    return uploadMimeTypeForFilename(name).startsWith(QLatin1String("image/"));
}

bool isVideoName(const QString &name)
{
    return uploadMimeTypeForFilename(name).startsWith(QLatin1String("video/"));
}

bool matches(const QString &name, PhotoLibrary::MediaKind kind)
{
    switch (kind) {
    case PhotoLibrary::MediaKind::images:
        return isImageName(name);
    case PhotoLibrary::MediaKind::videos:
        return isVideoName(name);
    case PhotoLibrary::MediaKind::all:
        break;
    }
    return isImageName(name) || isVideoName(name);
}

QList<FolderAlbum> albums(const QStringList &roots, PhotoLibrary::MediaKind kind)
{
    QList<FolderAlbum> found;
    QSet<QString> walked;
    for (const QString &root : roots) {
        // Empty for a root that doesn't exist. Resolving links first lets two names of one folder
        // meet as the same entry in walked.
        const QString canonical = QFileInfo(root).canonicalFilePath();
        if (canonical.isEmpty() || walked.contains(canonical) || !QFileInfo(canonical).isDir())
            continue;
        walked.insert(canonical);
        walk(canonical, 0, kind, found);
    }
    return found;
}

QList<PhotoAsset> assets(const QString &folder, PhotoLibrary::MediaKind kind)
{
    struct Entry
    {
        qint64 modified;
        QString name;
    };
    QList<Entry> entries;
    QDirIterator files(folder, kFiles);
    while (files.hasNext()) {
        files.next();
        const QString name = files.fileName();
        if (matches(name, kind))
            entries.append({files.fileInfo().lastModified().toMSecsSinceEpoch(), name});
    }
    // QDirIterator promises no order; the name settles equal times, so files copied in the same
    // instant keep the same order in each scan.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    const QDir dir(folder);
    QList<PhotoAsset> listed;
    listed.reserve(entries.size());
    for (const Entry &entry : entries) {
        const QString path = dir.filePath(entry.name);
        // The header is read for videos only, which means opening each of them during the listing;
        // pictures get 0.
        const bool video = isVideoName(entry.name);
        // Another container than MP4's keeps its length deeper: it reads as 0.
        const int seconds = video ? video_duration::ofMp4(path).value_or(0) : 0;
        listed.append(PhotoAsset{path, video, seconds, entry.name});
    }
    return listed;
}

bool liesUnder(const QString &path, const QStringList &roots)
{
    // A path that doesn't exist resolves to nothing and is refused.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    for (const QString &root : roots) {
        const QString folder = QFileInfo(root).canonicalFilePath();
        // The added slash stops a sibling with the same beginning: for the root "/u/Pictures",
        // "/u/Pictures/a.jpg" passes and "/u/Pictures2/a.jpg" doesn't.
        if (!folder.isEmpty() && (resolved == folder || resolved.startsWith(folder + QLatin1Char('/'))))
            return true;
    }
    return false;
}

} // namespace lanmere::media_folder_scan
