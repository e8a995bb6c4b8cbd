#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/sticker_pack.h"

namespace lanmere {

// The bounds of the emoji collections. Every list the emoji store saves, sends or merges
// passes through here. Texts are trimmed, then cut to a number of code points (an emoji
// outside the BMP is one, not two UTF-16 units); empty results and repeats are dropped, the
// first occurrence winning; a list stops at its count.
class EmojiStoreLimits
{
public:
    static constexpr int kPackIdLength = 64;
    static constexpr int kPackIdCount = 200;
    static constexpr int kFavoriteCodeLength = 128;
    static constexpr int kFavoriteCodeCount = 500;
    static constexpr int kCustomIdLength = 64;
    static constexpr int kCustomPathLength = 1024;
    static constexpr int kCustomRemoteUrlLength = 1024;
    static constexpr int kCustomEmojiCount = 300;
    static constexpr int kRecentEmojiCount = 30;
    static constexpr int kCatalogIdLength = 64;
    static constexpr int kCatalogNameLength = 100;
    static constexpr int kCatalogDescriptionLength = 255;
    static constexpr int kCatalogPreviewEmojiLength = 16;
    static constexpr int kCatalogFileLength = 100;
    static constexpr int kCatalogFilesPerPack = 500;

    // Trimmed, then at most `maxCodePoints` code points.
    static QString clamp(const QString &text, int maxCodePoints);

    // The first list, then the second: each entry clamped, kept when not empty, allowed and
    // not seen before, until `countLimit` entries are kept.
    static QStringList mergeAndSanitizeStringList(const QStringList &first, const QStringList &second,
                                                  int countLimit, int lengthLimit,
                                                  const std::function<bool(const QString &)> &allow = {});

    // One list, or two merged (the first one's entries first).
    static QStringList installedPackIds(const QStringList &ids, const QStringList &more = {});
    // Codes without the "emoji:" or "custom:" prefix are dropped as well.
    static QStringList favoriteCodes(const QStringList &codes, const QStringList &more = {});
    // Unique by id; a remote URL that is not http(s) is dropped; an item with neither path
    // nor remote URL is dropped; an empty path takes the remote URL.
    static QList<CustomEmojiItem> customEmojis(const QList<CustomEmojiItem> &items);
    // Newest first, the first 30, untouched otherwise.
    static QStringList recentEmojis(const QStringList &emojis);

    // A catalogue file name: clamped, and only a plain file name of the emoji animations
    // (no "/" or "\", not "." or ".."); anything else becomes empty.
    static QString catalogFileName(const QString &name);
    // One catalogue pack within its bounds, or nothing without an id, a name or a sticker
    // file; an empty preview file takes the first sticker file.
    static std::optional<StickerPack> catalogPack(const StickerPack &pack);
    // Every pack through catalogPack(), unique by id.
    static QList<StickerPack> catalogPacks(const QList<StickerPack> &packs);
};

} // namespace lanmere
