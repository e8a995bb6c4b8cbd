/*
 * Reads and writes the emoji collections through the platform preferences, one entry per
 * collection. loadLocalOnly() gathers them into one EmojiStoreData, with a missing or unreadable
 * list taken as empty. Pack ids and favourite codes pass through EmojiStoreLimits on loading and
 * on saving; custom and recent emojis are bounded on saving alone, so a caller that sends loaded
 * custom emojis elsewhere has to bound them itself. No collection is cached here: a load goes to
 * the preferences again.
 */
#include "emoji_store_local.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "features/chat/services/emoji_store_limits.h"

namespace lanmere {

namespace {

// These names address data already on the device; changing one makes the stored entry unreachable.
const QString installedPacksKey = QStringLiteral("installed_sticker_packs");
const QString favoriteCodesKey = QStringLiteral("favorite_emoji_codes");
const QString customEmojisKey = QStringLiteral("custom_emoji_items");
const QString recentEmojisKey = QStringLiteral("recent_emojis");
const QString cloudUpdatedAtKey = QStringLiteral("emoji_store_cloud_updated_at");

QStringList storedList(const QString &key)
{
    return Platform::preferences().getStringList(key).value_or(QStringList());
}

} // namespace

EmojiStoreData EmojiStoreLocal::loadLocalOnly()
{
    EmojiStoreData data;
    data.installedPackIds = EmojiStoreLimits::installedPackIds(storedList(installedPacksKey));
    data.favoriteCodes = loadFavoriteCodes();
    data.customEmojis = loadCustomEmojis();
    data.recentEmojis = loadRecentEmojis();
    data.cloudUpdatedAt = cloudUpdatedAt();
    return data;
}

QList<CustomEmojiItem> EmojiStoreLocal::loadCustomEmojis()
{
    const std::optional<QString> text = Platform::preferences().getString(customEmojisKey);
    if (!text || text->isEmpty())
        return {};
    const std::optional<boost::json::value> json = json::parseText(*text);
    if (!json || !json->is_array())
        return {};
    QList<CustomEmojiItem> items;
    for (const boost::json::value &element : json->get_array()) {
        // A broken element is passed over by itself, so one bad entry doesn't cost the others.
        if (!element.is_object())
            continue;
        CustomEmojiItem item = CustomEmojiItem::fromJson(element.get_object());
        if (item.isUsable())
            items.append(std::move(item));
    }
    return items;
}

QStringList EmojiStoreLocal::loadFavoriteCodes()
{
    return EmojiStoreLimits::favoriteCodes(storedList(favoriteCodesKey));
}

QStringList EmojiStoreLocal::loadRecentEmojis()
{
    return storedList(recentEmojisKey);
}

std::optional<QString> EmojiStoreLocal::cloudUpdatedAt()
{
    return EmojiStoreData::normalizeUpdatedAtString(Platform::preferences().getString(cloudUpdatedAtKey).value_or(QString()));
}

void EmojiStoreLocal::saveInstalledPackIds(const QStringList &ids)
{
    Platform::preferences().setStringList(installedPacksKey, EmojiStoreLimits::installedPackIds(ids));
}

void EmojiStoreLocal::saveFavoriteCodes(const QStringList &codes)
{
    Platform::preferences().setStringList(favoriteCodesKey, EmojiStoreLimits::favoriteCodes(codes));
}

void EmojiStoreLocal::saveCustomEmojis(const QList<CustomEmojiItem> &items)
{
    boost::json::array json;
    // The limits run before the conversion, so the stored text holds unique, bounded items. An
    // empty list is written too, replacing the earlier one.
    for (const CustomEmojiItem &item : EmojiStoreLimits::customEmojis(items))
        json.push_back(item.toJson());
    Platform::preferences().setString(customEmojisKey, json::writeString(json));
}

void EmojiStoreLocal::saveRecentEmojis(const QStringList &emojis)
{
    Platform::preferences().setStringList(recentEmojisKey, EmojiStoreLimits::recentEmojis(emojis));
}

void EmojiStoreLocal::saveCloudUpdatedAt(const QString &stamp)
{
    // Stored as given; cloudUpdatedAt() normalises it when it is read.
    Platform::preferences().setString(cloudUpdatedAtKey, stamp);
}

} // namespace lanmere
