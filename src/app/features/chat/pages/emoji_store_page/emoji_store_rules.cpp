/*
 * Holds the store page's list rules as functions without state: search, drag arithmetic, merging a
 * new order into the stored ids, and short texts. For a given `from`, landingPosition() undoes
 * dropPosition().
 */
#include "features/chat/pages/emoji_store_page/emoji_store_rules.h"

#include <QHash>
#include <QSet>

#include "features/chat/services/emoji_store_service.h"

namespace lanmere::emoji_store_rules {

QList<StickerPack> matchingPacks(const QList<StickerPack> &catalog, const QString &query)
{
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return catalog;
    QList<StickerPack> packs;
    for (const StickerPack &pack : catalog) {
        if (pack.name.toLower().contains(wanted) || pack.description.toLower().contains(wanted))
            packs.append(pack);
    }
    return packs;
}

int landingPosition(int oldPosition, int newPosition)
{
    // Taking the row out moves those below it up by one: in [A, B, C, D], row 0 dropped at 3 lands
    // at 2, giving [B, C, A, D].
    return newPosition > oldPosition ? newPosition - 1 : newPosition;
}

int dropPosition(int from, int to)
{
    return to > from ? to + 1 : to;
}

QStringList reorderedInstalledIds(const QStringList &storedIds, const QList<StickerPack> &shown, int oldPosition,
                                  int newPosition)
{
    QStringList ids;
    for (const StickerPack &pack : reordered(shown, oldPosition, newPosition))
        ids.append(pack.id);
    QSet<QString> shownIds(ids.cbegin(), ids.cend());
    // With [x, a, b] stored and [a, b] shown, dropping row 0 at 2 gives [b, a, x].
    for (const QString &id : storedIds) {
        if (!shownIds.contains(id))
            ids.append(id);
    }
    return ids;
}

QString stickerCountText(const StickerPack &pack)
{
    return QString::number(pack.stickerFiles.size()) + QStringLiteral(" 个表情");
}

QString customTitle(int row)
{
    return QStringLiteral("自定义表情 ") + QString::number(row + 1);
}

} // namespace lanmere::emoji_store_rules
