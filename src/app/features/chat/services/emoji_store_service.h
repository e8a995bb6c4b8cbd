#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <optional>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/emoji_store_data.h"
#include "features/chat/services/sticker_pack.h"

namespace lanmere {

// The user's emoji collections: installed sticker packs, favourites ("emoji:" + an emoji or
// "custom:" + a custom emoji's id), custom emoji made from pictures and the recently used
// emoji. They live in the preferences store and, all but the recent list, in one record on
// the server; every change is saved locally first, then the whole record is sent. Stateless
// but for the catalogue kept in memory; server failures leave the local collections in use
// and are never reported.
class EmojiStoreService
{
public:
    // The server's collections (stored locally on the way) when the server answers, else
    // the local ones.
    static QCoro::Task<EmojiStoreData> loadAll();
    // Never empty: the built-in packs when the catalogue gives none.
    static QCoro::Task<QList<StickerPack>> loadPackCatalog();

    // Save one collection within its limits; with syncRemote, then send the whole record.
    static QCoro::Task<> setInstalledPackIds(QStringList ids, bool syncRemote = true);
    static QCoro::Task<> setFavoriteCodes(QStringList codes, bool syncRemote = true);
    static QCoro::Task<> saveCustomEmojis(QList<CustomEmojiItem> items, bool syncRemote = true);

    // The usable stored custom emojis; empty on any error.
    static QList<CustomEmojiItem> loadCustomEmojis();

    // Each reads the collections (from the server when it answers), changes one and saves
    // it with a server write.
    static QCoro::Task<> addPack(QString packId);
    static QCoro::Task<> removePack(QString packId);
    static QCoro::Task<> toggleFavoriteEmoji(QString emoji);
    static QCoro::Task<> toggleFavoriteCustom(QString customId);

    // Copies a picture into the custom emoji folder, uploads it and puts the new item first.
    // Nothing when the file does not exist or cannot be copied; a failed upload still adds
    // the item, without a remote URL.
    static QCoro::Task<std::optional<CustomEmojiItem>> addCustomEmojiFromPath(QString picturePath);
    // Removes the items, their copies in the custom emoji folder and their favourite codes,
    // then sends the record once. An empty set does nothing.
    static QCoro::Task<> deleteCustomEmojis(QSet<QString> ids);

    // Moves the emoji to the front of the recent list (30 at most). Local only.
    static void addRecentEmoji(const QString &emoji);

    static QString favoriteCodeForEmoji(const QString &emoji);
    static QString favoriteCodeForCustom(const QString &id);
    static bool isEmojiFavoriteCode(const QString &code);
    static bool isCustomFavoriteCode(const QString &code);
    // The code with the first occurrence of the prefix removed.
    static QString emojiFromFavoriteCode(const QString &code);
    static QString customIdFromFavoriteCode(const QString &code);
    static bool isHttpUrl(const QString &text);
    // Where a custom emoji's picture is loaded from, wherever it is shown: the local copy in
    // this device's custom emoji folder; else a web URL as it is; else the path as a media
    // reference on the server (a synced record may name any file), never a local file.
    static QUrl customEmojiPicture(const CustomEmojiItem &item);

private:
    static QCoro::Task<> toggleFavoriteCode(QString code);
};

} // namespace lanmere
