/*
 * Loads and saves the sticker preferences as one value and holds the rules for changing its lists.
 * Callers load first, change the value through its methods or fields, then save it; the changes
 * themselves touch memory only. Loading fills in what is missing, so a first run already has
 * packs, recent emojis and switches.
 */
#include "features/settings/pages/stickers_page/sticker_settings.h"

#include "core/platform/preferences.h"
#include "features/chat/services/built_in_sticker_packs.h"

namespace lanmere {

const char *const StickerSettings::kInstalledKey = "installed_sticker_packs";
const char *const StickerSettings::kRecentKey = "recent_emojis";
const char *const StickerSettings::kAnimationKey = "show_animation_on_send";
const char *const StickerSettings::kAutoPlayKey = "auto_play_stickers";
const char *const StickerSettings::kSuggestionsKey = "emoji_suggestions";

namespace {

QString key(const char *name)
{
    // Latin-1 is enough because the five key names are plain ASCII.
    return QString::fromLatin1(name);
}

QStringList defaultRecentEmojis()
{
    return {QStringLiteral("👋"), QStringLiteral("😂"), QStringLiteral("❤️"), QStringLiteral("😎"),
            QStringLiteral("🤔"), QStringLiteral("👍"), QStringLiteral("🔥"), QStringLiteral("🎉"),
            QStringLiteral("😍"), QStringLiteral("✨"), QStringLiteral("👏"), QStringLiteral("🙏")};
}

} // namespace

StickerSettings StickerSettings::load(Preferences &preferences)
{
    StickerSettings settings;
    settings.installedIds = preferences.getStringList(key(kInstalledKey)).value_or(QStringList());
    // Keeps the first of repeated ids and so the installation order: a, b, a becomes a, b. The
    // shortened list is not written back here, only with the next save.
    settings.installedIds.removeDuplicates();
    if (settings.installedIds.isEmpty()) {
        for (const StickerPack &pack : builtInStickerPacks())
            settings.installedIds.append(pack.id);
        preferences.setStringList(key(kInstalledKey), settings.installedIds);
    }
    settings.recentEmojis = preferences.getStringList(key(kRecentKey)).value_or(defaultRecentEmojis());
    // A switch that was never stored counts as on, the same as the field's own default.
    settings.showAnimationOnSend = preferences.getBool(key(kAnimationKey)).value_or(true);
    settings.autoPlayStickers = preferences.getBool(key(kAutoPlayKey)).value_or(true);
    settings.emojiSuggestions = preferences.getBool(key(kSuggestionsKey)).value_or(true);
    return settings;
}

void StickerSettings::save(Preferences &preferences) const
{
    // Writes all five values whichever one changed, so save a loaded value: a default-constructed
    // one would replace both stored lists with empty ones.
    preferences.setStringList(key(kInstalledKey), installedIds);
    preferences.setStringList(key(kRecentKey), recentEmojis);
    preferences.setBool(key(kAnimationKey), showAnimationOnSend);
    preferences.setBool(key(kAutoPlayKey), autoPlayStickers);
    preferences.setBool(key(kSuggestionsKey), emojiSuggestions);
}

void StickerSettings::useEmoji(const QString &emoji)
{
    recentEmojis.removeAll(emoji);
    recentEmojis.prepend(emoji);
    // A new emoji on a full list makes 21 entries, so the one at the end, the oldest, is dropped.
    if (recentEmojis.size() > kRecentKept)
        recentEmojis.resize(kRecentKept);
}

void StickerSettings::install(const QString &packId)
{
    // Installing a pack again changes nothing, so it keeps its place in the order and the list
    // gets no repeats.
    if (!installedIds.contains(packId))
        installedIds.append(packId);
}

void StickerSettings::uninstall(const QString &packId)
{
    installedIds.removeAll(packId);
}

} // namespace lanmere
