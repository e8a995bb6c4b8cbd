#pragma once

#include <QList>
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

// The installed ids, in their stored order, as catalogue packs; ids the catalogue lacks are
// left out.
QList<StickerPack> installedPacks(const QStringList &installedIds, const QList<StickerPack> &catalog);

} // namespace lanmere
