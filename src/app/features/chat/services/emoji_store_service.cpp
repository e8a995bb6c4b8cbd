/*
 * Changes the emoji collections by reading a list, editing it and saving it, with EmojiStoreLocal
 * as the storage and EmojiStoreSync as the way to the server. Pack and favourite edits start from
 * loadAll(), which first replaces the local lists with the server's answer, and end in a setter
 * that saves and then sends whatever is stored by then. Adding and deleting custom emojis work on
 * the local lists instead, and the recent list is never sent. The coroutines take their arguments
 * by value, since a reference could dangle once the caller has moved on.
 */
#include "emoji_store_service.h"

#include <QFileInfo>
#include <QUuid>

#include "core/services/api/api_config.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/services/emoji_store_catalog.h"
#include "features/chat/services/emoji_store_local.h"
#include "features/chat/services/emoji_store_sync.h"

namespace lanmere {

namespace {

const QString emojiPrefix = QStringLiteral("emoji:");
const QString customPrefix = QStringLiteral("custom:");

// Removes the prefix wherever it first occurs, not just at the start, and one time only:
// "emoji:emoji:x" becomes "emoji:x". Text without the prefix comes back unchanged.
QString withoutFirst(const QString &code, const QString &prefix)
{
    QString rest = code;
    if (const qsizetype at = rest.indexOf(prefix); at >= 0)
        rest.remove(at, prefix.size());
    return rest;
}

// "emoji_" + the time in milliseconds + the source's extension from its last "." (".png"
// when its name has none).
QString copyName(const QString &sourcePath)
{
    const std::optional<QString> extension = CustomEmojiFolder::extensionOf(sourcePath);
    return QStringLiteral("emoji_") + QString::number(Timestamp::now().toMsSinceEpoch()) + u'.'
        + extension.value_or(QStringLiteral("png"));
}

} // namespace

QCoro::Task<EmojiStoreData> EmojiStoreService::loadAll()
{
    // Handed to the fetch because the result takes its recent list, and its stamp if the server
    // sends none, from here.
    EmojiStoreData local = EmojiStoreLocal::loadLocalOnly();
    std::optional<EmojiStoreData> remote = co_await EmojiStoreSync::fetchRemoteData(local);
    if (!remote)
        co_return local;
    // The lists and the stamp are stored together, so the next write names the version these lists
    // came from. The recent list is left out: it came from the preferences in the first place.
    EmojiStoreLocal::saveInstalledPackIds(remote->installedPackIds);
    EmojiStoreLocal::saveFavoriteCodes(remote->favoriteCodes);
    EmojiStoreLocal::saveCustomEmojis(remote->customEmojis);
    if (remote->cloudUpdatedAt)
        EmojiStoreLocal::saveCloudUpdatedAt(*remote->cloudUpdatedAt);
    co_return *remote;
}

QCoro::Task<QList<StickerPack>> EmojiStoreService::loadPackCatalog()
{
    const QList<StickerPack> packs = co_await EmojiStoreCatalog::loadPackCatalog();
    co_return packs;
}

QCoro::Task<> EmojiStoreService::setInstalledPackIds(QStringList ids, bool syncRemote)
{
    EmojiStoreLocal::saveInstalledPackIds(ids);
    if (syncRemote)
        co_await EmojiStoreSync::syncRemoteWithCurrentLocal();
}

QCoro::Task<> EmojiStoreService::setFavoriteCodes(QStringList codes, bool syncRemote)
{
    EmojiStoreLocal::saveFavoriteCodes(codes);
    if (syncRemote)
        co_await EmojiStoreSync::syncRemoteWithCurrentLocal();
}

QCoro::Task<> EmojiStoreService::saveCustomEmojis(QList<CustomEmojiItem> items, bool syncRemote)
{
    EmojiStoreLocal::saveCustomEmojis(items);
    if (syncRemote)
        co_await EmojiStoreSync::syncRemoteWithCurrentLocal();
}

QList<CustomEmojiItem> EmojiStoreService::loadCustomEmojis()
{
    return EmojiStoreLocal::loadCustomEmojis();
}

QCoro::Task<> EmojiStoreService::addPack(QString packId)
{
    // Starting from the server's list keeps packs that another device has added; the later send
    // would otherwise overwrite them.
    const EmojiStoreData data = co_await loadAll();
    QStringList ids = data.installedPackIds;
    if (!ids.contains(packId))
        ids.append(packId);
    co_await setInstalledPackIds(std::move(ids));
}

QCoro::Task<> EmojiStoreService::removePack(QString packId)
{
    const EmojiStoreData data = co_await loadAll();
    QStringList ids = data.installedPackIds;
    ids.removeOne(packId);
    co_await setInstalledPackIds(std::move(ids));
}

QCoro::Task<> EmojiStoreService::toggleFavoriteEmoji(QString emoji)
{
    co_await toggleFavoriteCode(favoriteCodeForEmoji(emoji));
}

QCoro::Task<> EmojiStoreService::toggleFavoriteCustom(QString customId)
{
    co_await toggleFavoriteCode(favoriteCodeForCustom(customId));
}

QCoro::Task<> EmojiStoreService::toggleFavoriteCode(QString code)
{
    const EmojiStoreData data = co_await loadAll();
    QStringList codes = data.favoriteCodes;
    // removeOne() tells whether the code was there: ["emoji:a"] toggled with "emoji:a" becomes
    // empty, and toggled again has it back at the end.
    if (!codes.removeOne(code))
        codes.append(code);
    co_await setFavoriteCodes(std::move(codes));
}

QCoro::Task<std::optional<CustomEmojiItem>> EmojiStoreService::addCustomEmojiFromPath(QString picturePath)
{
    // Also turns away a directory, before anything is copied.
    if (!QFileInfo(picturePath).isFile())
        co_return std::nullopt;
    const std::optional<QString> copy = CustomEmojiFolder::copyIn(picturePath, copyName(picturePath));
    if (!copy)
        co_return std::nullopt;
    // The upload reads the copy, so the source may disappear from here on.
    const std::optional<QString> remoteUrl = co_await EmojiStoreSync::uploadCustomEmojiAndGetUrl(*copy);
    CustomEmojiItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.path = *copy;
    item.remoteUrl = remoteUrl;
    item.createdAt = Timestamp::now();
    // Read after the upload, not before it: changes saved while the upload was suspended stay in
    // the list. The new item goes first, so a full list loses its last entry and not this one.
    QList<CustomEmojiItem> items = loadCustomEmojis();
    items.prepend(item);
    co_await saveCustomEmojis(std::move(items));
    co_return item;
}

QCoro::Task<> EmojiStoreService::deleteCustomEmojis(QSet<QString> ids)
{
    if (ids.isEmpty())
        co_return;
    QList<CustomEmojiItem> kept;
    QList<CustomEmojiItem> removed;
    // Splits the stored items in one pass, keeping their order; the loop owns the returned list,
    // so items can be moved out of it.
    for (CustomEmojiItem &item : loadCustomEmojis())
        (ids.contains(item.id) ? removed : kept).append(std::move(item));
    // The list is saved before the files go, so no stored item points to a file deleted here.
    EmojiStoreLocal::saveCustomEmojis(kept);
    for (const CustomEmojiItem &item : removed) {
        if (item.hasLocalPath())
            CustomEmojiFolder::removeFile(item.path);
    }
    // Saved directly through EmojiStoreLocal, as the items were, because the setters would send
    // the record once for each list.
    QStringList codes = EmojiStoreLocal::loadFavoriteCodes();
    codes.removeIf([&ids](const QString &code) {
        return isCustomFavoriteCode(code) && ids.contains(customIdFromFavoriteCode(code));
    });
    EmojiStoreLocal::saveFavoriteCodes(codes);
    co_await EmojiStoreSync::syncRemoteWithCurrentLocal();
}

void EmojiStoreService::addRecentEmoji(const QString &emoji)
{
    QStringList recent = EmojiStoreLocal::loadRecentEmojis();
    // The limit for recent emojis does not drop repeats, so the old occurrence is removed here:
    // using c in [a, b, c] gives [c, a, b].
    recent.removeOne(emoji);
    recent.prepend(emoji);
    EmojiStoreLocal::saveRecentEmojis(recent);
}

QString EmojiStoreService::favoriteCodeForEmoji(const QString &emoji)
{
    return emojiPrefix + emoji;
}

QString EmojiStoreService::favoriteCodeForCustom(const QString &id)
{
    return customPrefix + id;
}

bool EmojiStoreService::isEmojiFavoriteCode(const QString &code)
{
    return code.startsWith(emojiPrefix);
}

bool EmojiStoreService::isCustomFavoriteCode(const QString &code)
{
    return code.startsWith(customPrefix);
}

QString EmojiStoreService::emojiFromFavoriteCode(const QString &code)
{
    return withoutFirst(code, emojiPrefix);
}

QString EmojiStoreService::customIdFromFavoriteCode(const QString &code)
{
    return withoutFirst(code, customPrefix);
}

bool EmojiStoreService::isHttpUrl(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QUrl EmojiStoreService::customEmojiPicture(const CustomEmojiItem &item)
{
    if (item.hasLocalPath())
        return QUrl::fromLocalFile(item.path);
    const QString shown = item.displayPath();
    if (shown.isEmpty())
        return {};
    return QUrl(isHttpUrl(shown) ? shown : ApiConfig::getMediaUrl(shown));
}

} // namespace lanmere
