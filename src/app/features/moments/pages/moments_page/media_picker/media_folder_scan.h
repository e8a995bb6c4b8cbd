#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/moments/pages/moments_page/media_picker/photo_library.h"

namespace lanmere::media_folder_scan {

// Blocking file-system reads behind the folder photo library; it runs them on its worker.

// Whether a file name is a picture or a video the library lists, by its extension.
bool isImageName(const QString &name);
bool isVideoName(const QString &name);
bool matches(const QString &name, PhotoLibrary::MediaKind kind);

// One folder that holds media of the kind asked.
struct FolderAlbum
{
    QString path;
    QString name;
    int count = 0;
};

// Each root, then its sub-folders (depth first, by name, hidden ones and links skipped, at
// most kMaxDepth below the root), that holds at least one file of the kind: a root twice
// named (Pictures and Videos being one folder) is walked once.
inline constexpr int kMaxDepth = 4;
QList<FolderAlbum> albums(const QStringList &roots, PhotoLibrary::MediaKind kind);

// The folder's own files of the kind (not its sub-folders'), newest first by modification
// time, then by name; a video with the length its MP4 header gives.
QList<PhotoAsset> assets(const QString &folder, PhotoLibrary::MediaKind kind);

// Whether `path` is one of the roots or lies under one (after resolving links and "..").
bool liesUnder(const QString &path, const QStringList &roots);

} // namespace lanmere::media_folder_scan
