#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "features/moments/pages/moments_page/media_picker/photo_library.h"

namespace lanmere::moment_publish {

// The extension a copy of the asset takes: its own file name's when that is a plain one,
// else ".mp4" for a video and ".jpg" for a picture.
QString copyExtension(const PhotoAsset &asset);

// Writes an asset's stored bytes into a new folder "media_XXXXXX" under `root` (the client's
// temporary folder), named by a hash of the asset id (an id is not a file name) with the
// asset's extension; the copy's path, or nothing when it cannot be written.
std::optional<QString> writeTemporaryCopy(const PhotoAsset &asset, const QByteArray &bytes, const QString &root);

} // namespace lanmere::moment_publish
