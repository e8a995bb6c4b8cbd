/*
 * Resolves a pack's preview file to its animation path, and turns stored pack ids into copies of
 * catalogue packs through a temporary index.
 */
#include "sticker_pack.h"

#include <QHash>

#include "core/constants/emoji_animations.h"

namespace lanmere {

QString StickerPack::previewPath() const
{
    return EmojiAnimations::getPath(previewFile);
}

QList<StickerPack> installedPacks(const QStringList &installedIds, const QList<StickerPack> &catalog)
{
    // The pointers refer into `catalog`; of packs sharing an id, the last one wins.
    QHash<QString, const StickerPack *> byId;
    for (const StickerPack &pack : catalog)
        byId.insert(pack.id, &pack);
    QList<StickerPack> packs;
    for (const QString &id : installedIds) {
        if (const StickerPack *pack = byId.value(id))
            packs.append(*pack);
    }
    return packs;
}

} // namespace lanmere
