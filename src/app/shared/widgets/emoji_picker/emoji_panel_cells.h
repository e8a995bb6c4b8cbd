#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/sticker_pack.h"

namespace lanmere {

// One cell of a grid of the emoji panel, as its tile shows it.
struct EmojiPanelCell
{
    enum class Kind { animated, custom, create, empty };

    QString key; // unique within its grid
    Kind kind = Kind::empty;
    QString emoji;    // animated: what a pick hands on
    QString asset;    // animated: the animation played; empty: the emoji shown as text
    QString label;    // what a screen reader says
    QString customId; // custom
    QUrl image;       // custom: where the picture is loaded from
    bool favorite = false;

    friend bool operator==(const EmojiPanelCell &, const EmojiPanelCell &) = default;
};

// The panel's cells, codes and tabs, worked out from the collections as last loaded.
namespace emoji_panel {


// Every row of the animated emoji table, in its order.
QList<EmojiPanelCell> emojiCells(const QStringList &favoriteCodes);
// The "制作" cell, then one cell per favourite code in stored order.
QList<EmojiPanelCell> favoriteCells(const QStringList &favoriteCodes, const QList<CustomEmojiItem> &customEmojis);
// One cell per file of the pack: its own animation, and the emoji of the table's row of that
// file (the table's first row when no row has it).
QList<EmojiPanelCell> packCells(const StickerPack &pack, const QStringList &favoriteCodes);

// What picking a custom emoji hands on: "__custom_emoji__:" and the path only for a file in
// this device's custom emoji folder (a path synced from elsewhere may name any file, which the
// composer would upload); else "__custom_emoji_url__:" and the remote URL, or the path when
// that is a web URL; nothing otherwise.
std::optional<QString> customEmojiCode(const CustomEmojiItem &item);

} // namespace emoji_panel

} // namespace lanmere
