#pragma once

#include <QString>
#include <QStringList>

namespace lanmere {

class Preferences;

// What the stickers page keeps in the preferences it shares with the emoji store: the
// installed pack ids in installation order (catalogue ids included, which it never lists),
// the recent emojis newest first, and three switches that only it reads.
struct StickerSettings
{
    static const char *const kInstalledKey;   // "installed_sticker_packs"
    static const char *const kRecentKey;      // "recent_emojis"
    static const char *const kAnimationKey;   // "show_animation_on_send"
    static const char *const kAutoPlayKey;    // "auto_play_stickers"
    static const char *const kSuggestionsKey; // "emoji_suggestions"
    static constexpr int kRecentKept = 20;

    QStringList installedIds;
    QStringList recentEmojis;
    bool showAnimationOnSend = true;
    bool autoPlayStickers = true;
    bool emojiSuggestions = true;

    // An empty or missing installed list means every built-in pack, written back at once;
    // a missing recent list gives the twelve defaults, while a stored empty one stays empty.
    static StickerSettings load(Preferences &preferences);
    // All five keys, in that order.
    void save(Preferences &preferences) const;

    // The emoji moved to the front, the list cut to kRecentKept.
    void useEmoji(const QString &emoji);
    void install(const QString &packId);
    void uninstall(const QString &packId);

    friend bool operator==(const StickerSettings &, const StickerSettings &) = default;
};

} // namespace lanmere
