/*
 * Fetches the sticker-pack catalogue, cleans it and keeps it in a cache shared by the whole
 * process. loadPackCatalog() answers from the cache or joins the running fetch; fetchCatalog()
 * reads the reply and fills the cache with its packs or the built-in ones. An empty cache means
 * that nothing has been fetched yet, so an empty list must not be stored as a result.
 */
#include "emoji_store_catalog.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/authed_api_client.h"
#include "core/state/single_flight.h"
#include "core/utils/json/json_fields.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/emoji_store_limits.h"
#include "features/chat/services/emoji_store_sync.h"

namespace lanmere {

namespace {

QList<StickerPack> &catalogCache()
{
    static QList<StickerPack> cache;
    return cache;
}

SingleFlight<QList<StickerPack>> &catalogFetch()
{
    static SingleFlight<QList<StickerPack>> flight;
    return flight;
}

QString textOf(const json::JsonFields &fields, std::string_view key, int limit)
{
    return EmojiStoreLimits::clamp(QString::fromStdString(fields.textForm(key)), limit);
}

// The usable packs of a reply's data; nothing when the reply is not a catalogue.
std::optional<QList<StickerPack>> readCatalog(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    const boost::json::value *list = data.get_object().if_contains("list");
    // A missing or null list is a catalogue without packs, while a list of another type makes the
    // reply unreadable. fetchCatalog() answers both with the built-in packs.
    if (!list || list->is_null())
        return QList<StickerPack>();
    if (!list->is_array())
        return std::nullopt;
    QList<StickerPack> packs;
    for (const boost::json::value &element : list->get_array()) {
        // One malformed element costs only itself, not the rest of the catalogue.
        if (!element.is_object())
            continue;
        if (std::optional<StickerPack> pack = EmojiStoreCatalog::catalogPackFromJson(element.get_object()))
            packs.append(std::move(*pack));
    }
    // The packs were already cleaned one by one; this pass is needed to drop repeated ids, which
    // takes the whole list.
    return EmojiStoreLimits::catalogPacks(packs);
}

QCoro::Task<QList<StickerPack>> fetchCatalog()
{
    const std::shared_ptr<ApiClient> client = newAuthedApiClient();
    const ApiResponse<> reply = co_await client->get("/user/emoji-store/catalog");
    std::optional<QList<StickerPack>> packs;
    if (reply.isSuccess() && reply.data() && !reply.data()->is_null())
        packs = readCatalog(*reply.data());
    // A failed request settles on the built-in packs too, so it is not repeated until the cache is
    // cleared.
    catalogCache() = packs && !packs->isEmpty() ? *packs : builtInStickerPacks();
    const QList<StickerPack> kept = catalogCache(); // co_return moves from a reference it is given
    co_return kept;
}

} // namespace

QCoro::Task<QList<StickerPack>> EmojiStoreCatalog::loadPackCatalog()
{
    if (const QList<StickerPack> kept = catalogCache(); !kept.isEmpty())
        co_return kept;
    SingleFlight<QList<StickerPack>>::Work work = &fetchCatalog;
    const QList<StickerPack> packs = co_await catalogFetch().run(std::move(work));
    co_return packs;
}

std::optional<StickerPack> EmojiStoreCatalog::catalogPackFromJson(const boost::json::object &json)
{
    const json::JsonFields fields(json);
    StickerPack pack;
    pack.id = textOf(fields, "id", EmojiStoreLimits::kCatalogIdLength);
    pack.name = textOf(fields, "name", EmojiStoreLimits::kCatalogNameLength);
    pack.description = textOf(fields, "description", EmojiStoreLimits::kCatalogDescriptionLength);
    pack.previewEmoji = textOf(fields, "preview_emoji", EmojiStoreLimits::kCatalogPreviewEmojiLength);
    pack.previewFile = textOf(fields, "preview_file", EmojiStoreLimits::kCatalogFileLength);
    // Without this member the file list stays empty, and catalogPack() below turns the pack down.
    // Inside the array, entries that have no text form are passed over.
    if (const boost::json::value *files = fields.value("sticker_files")) {
        if (!files->is_array())
            return std::nullopt;
        for (const boost::json::value &file : files->get_array()) {
            if (const std::optional<std::string> name = json::textForm(file))
                pack.stickerFiles.append(QString::fromStdString(*name));
        }
    }
    pack.isBuiltIn = fields.isTrue("is_built_in");
    // The texts above are only trimmed and cut; this call also refuses file names that hold a path
    // and picks a preview when none is left.
    return EmojiStoreLimits::catalogPack(pack);
}

void EmojiStoreCatalog::resetForTesting()
{
    // A fetch still running is not stopped and fills the cache again when it ends.
    catalogCache().clear();
}

} // namespace lanmere
