/*
 * Turns sticker packs and custom emoji into the plain values their cards draw, and supplies the
 * role readers for the list models holding them. fromPack() and fromItem() look up texts and
 * pictures once, when a row is built; the readers then need nothing but the row.
 */
#include "features/chat/pages/emoji_store_page/emoji_store_rows.h"

#include "features/chat/pages/emoji_store_page/emoji_store_rules.h"
#include "features/chat/services/emoji_store_service.h"
#include "features/chat/services/sticker_pack.h"

namespace lanmere {

EmojiPackRow EmojiPackRow::fromPack(const StickerPack &pack, bool installed)
{
    // The values follow the field order of the struct. The first five are passed by position
    // alone, so a reordered field must be moved here as well.
    return EmojiPackRow{pack.id, pack.name, emoji_store_rules::stickerCountText(pack), pack.previewPath(),
                        pack.previewEmoji, installed};
}

QList<DiffListModel<EmojiPackRow>::Role> EmojiPackRow::roles()
{
    // The actionText role has no field behind it: it is derived from installed, so the button's
    // wording and the flag cannot disagree.
    return {
        {"packId", [](const EmojiPackRow &row) { return QVariant(row.id); }},
        {"name", [](const EmojiPackRow &row) { return QVariant(row.name); }},
        {"countText", [](const EmojiPackRow &row) { return QVariant(row.countText); }},
        {"previewAsset", [](const EmojiPackRow &row) { return QVariant(row.previewAsset); }},
        {"previewEmoji", [](const EmojiPackRow &row) { return QVariant(row.previewEmoji); }},
        {"installed", [](const EmojiPackRow &row) { return QVariant(row.installed); }},
        {"actionText", [](const EmojiPackRow &row) { return QVariant(row.installed ? QStringLiteral("已添加") : QStringLiteral("添加")); }},
    };
}

CustomEmojiRow CustomEmojiRow::fromItem(const CustomEmojiItem &item, int row, bool favorite, bool selected)
{
    // The title depends on the row and not on the item, so an emoji dragged from row 0 to row 2 is
    // renumbered from 1 to 3.
    return CustomEmojiRow{item.id, emoji_store_rules::customTitle(row), EmojiStoreService::customEmojiPicture(item), favorite,
                          selected};
}

QList<DiffListModel<CustomEmojiRow>::Role> CustomEmojiRow::roles()
{
    // The picture leaves as a string, and an empty URL becomes an empty string.
    return {
        {"emojiId", [](const CustomEmojiRow &row) { return QVariant(row.id); }},
        {"title", [](const CustomEmojiRow &row) { return QVariant(row.title); }},
        {"picture", [](const CustomEmojiRow &row) { return QVariant(row.picture.toString()); }},
        {"favorite", [](const CustomEmojiRow &row) { return QVariant(row.favorite); }},
        {"selected", [](const CustomEmojiRow &row) { return QVariant(row.selected); }},
    };
}

} // namespace lanmere
