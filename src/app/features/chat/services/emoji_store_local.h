#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/emoji_store_data.h"

namespace lanmere {

// The emoji collections in the preferences store: "installed_sticker_packs",
// "favorite_emoji_codes", "custom_emoji_items" (JSON text), "recent_emojis" and
// "emoji_store_cloud_updated_at". The entries belong to the device, not to an account.
// Every save applies the collection's limits.
class EmojiStoreLocal
{
public:
    // Pack ids and favourite codes within their limits, the stored custom emojis, the
    // recent list as stored and the normalised version stamp.
    static EmojiStoreData loadLocalOnly();

    // The usable stored custom emojis, in order, without limits; empty on any error.
    static QList<CustomEmojiItem> loadCustomEmojis();
    // The stored favourite codes within their limits.
    static QStringList loadFavoriteCodes();
    static QStringList loadRecentEmojis();
    static std::optional<QString> cloudUpdatedAt();

    static void saveInstalledPackIds(const QStringList &ids);
    static void saveFavoriteCodes(const QStringList &codes);
    static void saveCustomEmojis(const QList<CustomEmojiItem> &items);
    static void saveRecentEmojis(const QStringList &emojis);
    static void saveCloudUpdatedAt(const QString &stamp);
};

} // namespace lanmere
