#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/sticker_pack.h"

namespace lanmere::emoji_store_rules {


// The catalogue packs whose lower-cased name or description holds the query (trimmed and
// lower-cased); every pack for an empty query. In the catalogue's order.
QList<StickerPack> matchingPacks(const QList<StickerPack> &catalog, const QString &query);

// Where a dragged row lands, given its old position and the drop position counted in the list
// before the row was taken out: one less when it moves down.
int landingPosition(int oldPosition, int newPosition);

// The drop position (as landingPosition() takes it) of a row dragged from `from` to end at
// row `to`.
int dropPosition(int from, int to);

// The list with the item at `oldPosition` taken out and put back as landingPosition() says;
// the list unchanged when a position is out of range.
template<typename T>
QList<T> reordered(QList<T> list, int oldPosition, int newPosition)
{
    if (oldPosition < 0 || oldPosition >= list.size() || newPosition < 0 || newPosition > list.size())
        return list;
    T item = list.takeAt(oldPosition);
    list.insert(landingPosition(oldPosition, newPosition), std::move(item));
    return list;
}

// The installed ids after a shown pack was dragged: the shown packs in their new order, then
// the stored ids the catalogue lacks, in their stored order, so nothing stored is lost.
QStringList reorderedInstalledIds(const QStringList &storedIds, const QList<StickerPack> &shown, int oldPosition,
                                  int newPosition);

// "N 个表情".
QString stickerCountText(const StickerPack &pack);
// "自定义表情 N", N counted from 1.
QString customTitle(int row);

} // namespace lanmere::emoji_store_rules
