#pragma once

#include <QString>
#include <QStringList>

namespace lanmere {

// A pack of animated stickers from the catalogue or the built-in list. Its file names are
// plain names of the client's emoji animations, never paths.
struct StickerPack
{
    QString id;
    QString name;
    QString description;
    QString previewEmoji;
    QString previewFile;
    QStringList stickerFiles;
    bool isBuiltIn = false;

    QString previewPath() const;

    friend bool operator==(const StickerPack &, const StickerPack &) = default;
};

} // namespace lanmere
