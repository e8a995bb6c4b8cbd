/*
 * Builds the emoji panel's grid cells from the animated emoji table, the stored favourite codes,
 * the custom emojis and a sticker pack, and works out the code that picking a custom emoji hands
 * on. All three grids make their animated cells through animatedCell(), which sets the label and
 * the favourite mark. No state is kept between calls, so a changed favourite shows only once the
 * cells are built again.
 */
#include "shared/widgets/emoji_picker/emoji_panel_cells.h"

#include <QHash>

#include "core/constants/emoji_animations.h"
#include "features/chat/services/emoji_store_service.h"

namespace lanmere::emoji_panel {

namespace {

const QString kCustomPrefix = QStringLiteral("__custom_emoji__:");
const QString kCustomUrlPrefix = QStringLiteral("__custom_emoji_url__:");

// Repeated keys (a code or a file listed twice) get a running number, so each cell has its own.
class UniqueKeys
{
public:
    QString operator()(const QString &key)
    {
        // A new key starts at 0 and stays bare; repeats are numbered from 1, so "a", "a", "a"
        // gives "a", "a#1", "a#2".
        const int seen = m_seen[key]++;
        return seen == 0 ? key : key + u'#' + QString::number(seen);
    }

private:
    QHash<QString, int> m_seen;
};

EmojiPanelCell animatedCell(QString key, const QString &emoji, const QString &asset, const QString &label,
                            const QStringList &favoriteCodes)
{
    EmojiPanelCell cell;
    cell.key = std::move(key);
    cell.kind = EmojiPanelCell::Kind::animated;
    cell.emoji = emoji;
    cell.asset = asset;
    cell.label = label.isEmpty() ? emoji : label;
    // Matched by the emoji's code, not by the cell, so cells with the same emoji are marked alike
    // in every grid.
    cell.favorite = favoriteCodes.contains(EmojiStoreService::favoriteCodeForEmoji(emoji));
    return cell;
}

const AnimatedEmoji *rowOfFile(const QString &file)
{
    const QList<AnimatedEmoji> &table = EmojiAnimations::table();
    for (const AnimatedEmoji &row : table) {
        if (row.file == file)
            return &row;
    }
    // Needs a table with at least one row, as constFirst() has no answer for an empty list. The
    // result points into the table and is not a copy.
    return &table.constFirst();
}

} // namespace

QList<EmojiPanelCell> emojiCells(const QStringList &favoriteCodes)
{
    QList<EmojiPanelCell> cells;
    // The bare emoji is the key here, unique only as long as the table lists each emoji once.
    for (const AnimatedEmoji &row : EmojiAnimations::table())
        cells.append(animatedCell(row.emoji, row.emoji, row.path(), row.name, favoriteCodes));
    return cells;
}

QList<EmojiPanelCell> favoriteCells(const QStringList &favoriteCodes, const QList<CustomEmojiItem> &customEmojis)
{
    EmojiPanelCell create;
    create.key = QStringLiteral("create");
    create.kind = EmojiPanelCell::Kind::create;
    create.label = QStringLiteral("制作");
    QList<EmojiPanelCell> cells{create};
    UniqueKeys keys;
    for (const QString &code : favoriteCodes) {
        // Taken before the code's kind is known, so a cell that ends up empty has its own key as
        // well.
        const QString key = keys(code);
        if (EmojiStoreService::isEmojiFavoriteCode(code)) {
            const QString emoji = EmojiStoreService::emojiFromFavoriteCode(code);
            const std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(emoji);
            // An emoji without a table row gets no asset and no name; it then shows as text and is
            // labelled with itself.
            cells.append(animatedCell(key, emoji, row ? row->path() : QString(), row ? row->name : QString(),
                                      favoriteCodes));
            continue;
        }
        // Starts as Kind::empty and stays so for an unknown code or a custom id no longer in the
        // list. The cell is still added, so three codes always give four cells with the "制作" one.
        EmojiPanelCell cell;
        cell.key = key;
        if (EmojiStoreService::isCustomFavoriteCode(code)) {
            const QString id = EmojiStoreService::customIdFromFavoriteCode(code);
            const auto found = std::find_if(customEmojis.cbegin(), customEmojis.cend(),
                                            [&id](const CustomEmojiItem &item) { return item.id == id; });
            if (found != customEmojis.cend()) {
                cell.kind = EmojiPanelCell::Kind::custom;
                cell.customId = id;
                cell.image = EmojiStoreService::customEmojiPicture(*found);
                cell.label = QStringLiteral("自定义表情");
                cell.favorite = favoriteCodes.contains(EmojiStoreService::favoriteCodeForCustom(id));
            }
        }
        cells.append(std::move(cell));
    }
    return cells;
}

QList<EmojiPanelCell> packCells(const StickerPack &pack, const QStringList &favoriteCodes)
{
    QList<EmojiPanelCell> cells;
    UniqueKeys keys;
    for (const QString &file : pack.stickerFiles) {
        const AnimatedEmoji *row = rowOfFile(file);
        // Keyed by file rather than emoji, since files without a row all share the first row's
        // emoji.
        cells.append(animatedCell(keys(file), row->emoji, EmojiAnimations::getPath(file), row->name, favoriteCodes));
    }
    return cells;
}

std::optional<QString> customEmojiCode(const CustomEmojiItem &item)
{
    if (item.hasLocalPath())
        return kCustomPrefix + item.path;
    // An empty remote URL counts as none, so the path still gets its chance below.
    if (item.remoteUrl && !item.remoteUrl->isEmpty())
        return kCustomUrlPrefix + *item.remoteUrl;
    if (EmojiStoreService::isHttpUrl(item.path))
        return kCustomUrlPrefix + item.path;
    return std::nullopt;
}

} // namespace lanmere::emoji_panel
