#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "core/state/diff_list_model.h"

namespace lanmere {

struct CustomEmojiItem;
struct StickerPack;

// What a pack's card draws, in the shop and on the my-packs tab.
struct EmojiPackRow
{
    QString id;
    QString name;
    QString countText;   // "N 个表情"
    QString previewAsset; // the preview animation's asset path
    QString previewEmoji; // what shows when the animation cannot be played
    bool installed = false;

    friend bool operator==(const EmojiPackRow &, const EmojiPackRow &) = default;

    static EmojiPackRow fromPack(const StickerPack &pack, bool installed);
    // Roles: packId, name, countText, previewAsset, previewEmoji, installed, actionText.
    static QList<DiffListModel<EmojiPackRow>::Role> roles();
};

// What a custom emoji's card draws.
struct CustomEmojiRow
{
    QString id;
    QString title; // "自定义表情 N", by its position
    QUrl picture;  // empty: the broken-image square
    bool favorite = false;
    bool selected = false;

    friend bool operator==(const CustomEmojiRow &, const CustomEmojiRow &) = default;

    static CustomEmojiRow fromItem(const CustomEmojiItem &item, int row, bool favorite, bool selected);
    // Roles: emojiId, title, picture, favorite, selected.
    static QList<DiffListModel<CustomEmojiRow>::Role> roles();
};

} // namespace lanmere
