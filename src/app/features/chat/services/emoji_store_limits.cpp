/*
 * Trims, cuts and deduplicates the emoji collections and catalogue packs so that they keep within
 * fixed lengths and counts. clamp() is the base for single texts, and the list functions build on
 * it. Entries are cleaned before they are tested for emptiness or repetition, so two that differ
 * only beyond the length limit count as one, and the first is kept. Inputs are left alone and new
 * values returned. The recent emojis are the exception: they are cut in number and otherwise
 * untouched.
 */
#include "emoji_store_limits.h"

#include <QSet>

#include "features/chat/services/emoji_store_service.h"

namespace lanmere {

namespace {

bool hasFavoritePrefix(const QString &code)
{
    return EmojiStoreService::isEmojiFavoriteCode(code) || EmojiStoreService::isCustomFavoriteCode(code);
}

} // namespace

// The limit counts code points, not UTF-16 units, so an emoji is not split in half. U+1F602
// followed by "ab" is four units; with a limit of 2 the loop steps over 2 units, then 1, and
// left(3) keeps the emoji and "a". Trimming first keeps surrounding blanks from using up the
// limit.
QString EmojiStoreLimits::clamp(const QString &text, int maxCodePoints)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    for (int count = 0; end < trimmed.size() && count < maxCodePoints; ++count) {
        // An unpaired surrogate counts as one code point; the size test keeps the look ahead
        // inside the text.
        const bool pair = trimmed.at(end).isHighSurrogate() && end + 1 < trimmed.size()
            && trimmed.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return trimmed.left(end);
}

// The first list has priority when room runs out: with a count limit of 3, {a, b} and {b, c, d}
// give {a, b, c}, as the second b is a repeat and d finds the list full. Entries that are refused
// take up no room, and an empty `allow` accepts any text.
QStringList EmojiStoreLimits::mergeAndSanitizeStringList(const QStringList &first, const QStringList &second,
                                                         int countLimit, int lengthLimit,
                                                         const std::function<bool(const QString &)> &allow)
{
    QStringList result;
    QSet<QString> seen;
    for (const QStringList *list : {&first, &second}) {
        for (const QString &entry : *list) {
            if (result.size() >= countLimit)
                return result;
            const QString value = clamp(entry, lengthLimit);
            if (value.isEmpty() || (allow && !allow(value)) || seen.contains(value))
                continue;
            seen.insert(value);
            result.append(value);
        }
    }
    return result;
}

QStringList EmojiStoreLimits::installedPackIds(const QStringList &ids, const QStringList &more)
{
    return mergeAndSanitizeStringList(ids, more, kPackIdCount, kPackIdLength);
}

QStringList EmojiStoreLimits::favoriteCodes(const QStringList &codes, const QStringList &more)
{
    return mergeAndSanitizeStringList(codes, more, kFavoriteCodeCount, kFavoriteCodeLength, hasFavoritePrefix);
}

QList<CustomEmojiItem> EmojiStoreLimits::customEmojis(const QList<CustomEmojiItem> &items)
{
    QList<CustomEmojiItem> result;
    QSet<QString> seen;
    for (const CustomEmojiItem &item : items) {
        if (result.size() >= kCustomEmojiCount)
            break;
        CustomEmojiItem kept = item;
        kept.id = clamp(item.id, kCustomIdLength);
        kept.path = clamp(item.path, kCustomPathLength);
        // The URL is put back only if it is still an HTTP one after cutting. An item that loses
        // its URL here stays as long as it has a path.
        kept.remoteUrl.reset();
        if (item.remoteUrl) {
            const QString url = clamp(*item.remoteUrl, kCustomRemoteUrlLength);
            if (EmojiStoreService::isHttpUrl(url))
                kept.remoteUrl = url;
        }
        // Has to come before the next step, which reads remoteUrl whenever the path is empty.
        if (kept.id.isEmpty() || seen.contains(kept.id) || (kept.path.isEmpty() && !kept.remoteUrl))
            continue;
        if (kept.path.isEmpty())
            kept.path = *kept.remoteUrl;
        seen.insert(kept.id);
        result.append(std::move(kept));
    }
    return result;
}

QStringList EmojiStoreLimits::recentEmojis(const QStringList &emojis)
{
    // The list is newest first, so the oldest entries fall off the end.
    return emojis.mid(0, kRecentEmojiCount);
}

QString EmojiStoreLimits::catalogFileName(const QString &name)
{
    const QString clamped = clamp(name, kCatalogFileLength);
    // Separators and dot names are refused so that a catalogue entry names a plain file and cannot
    // lead into another folder. Testing the trimmed text catches " .. " as well.
    if (clamped.contains(u'/') || clamped.contains(u'\\') || clamped == u"." || clamped == u"..")
        return {};
    return clamped;
}

std::optional<StickerPack> EmojiStoreLimits::catalogPack(const StickerPack &pack)
{
    StickerPack kept = pack;
    kept.id = clamp(pack.id, kCatalogIdLength);
    kept.name = clamp(pack.name, kCatalogNameLength);
    kept.description = clamp(pack.description, kCatalogDescriptionLength);
    kept.previewEmoji = clamp(pack.previewEmoji, kCatalogPreviewEmojiLength);
    kept.previewFile = catalogFileName(pack.previewFile);
    kept.stickerFiles.clear();
    for (const QString &file : pack.stickerFiles) {
        // Counts the names accepted so far, so refused ones do not use up the limit.
        if (kept.stickerFiles.size() >= kCatalogFilesPerPack)
            break;
        if (QString name = catalogFileName(file); !name.isEmpty())
            kept.stickerFiles.append(std::move(name));
    }
    if (kept.id.isEmpty() || kept.name.isEmpty() || kept.stickerFiles.isEmpty())
        return std::nullopt;
    // The check above guarantees at least one sticker file, so first() has something to return.
    if (kept.previewFile.isEmpty())
        kept.previewFile = kept.stickerFiles.first();
    return kept;
}

QList<StickerPack> EmojiStoreLimits::catalogPacks(const QList<StickerPack> &packs)
{
    QList<StickerPack> result;
    QSet<QString> seen;
    for (const StickerPack &pack : packs) {
        std::optional<StickerPack> kept = catalogPack(pack);
        // A refused pack does not claim its id: a later, usable pack with the same id is still
        // taken.
        if (!kept || seen.contains(kept->id))
            continue;
        seen.insert(kept->id);
        result.append(std::move(*kept));
    }
    return result;
}

} // namespace lanmere
