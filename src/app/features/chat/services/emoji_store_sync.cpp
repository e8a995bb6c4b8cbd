/*
 * Exchanges the emoji collections with the server as one JSON record guarded by a version stamp.
 * fetchRemoteData() reads the record, bounds its lists and merges its custom emojis with the
 * stored ones; syncRemoteWithCurrentLocal() sends what the preferences hold. A write carries the
 * stored stamp as "base_updated_at", and a conflict answer brings the server's record, which is
 * merged and sent again under the server's stamp. That stamp travels through the preferences and
 * not through parameters, so it has to be saved before the body is built.
 */
#include "emoji_store_sync.h"

#include <QFile>
#include <QHash>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>

#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/api/authed_api_client.h"
#include "core/utils/json/json_fields.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/services/emoji_store_limits.h"
#include "features/chat/services/emoji_store_local.h"

namespace lanmere {

namespace {

// The server's record as it came: lists unbounded, custom emojis the usable ones.
struct ServerRecord
{
    QStringList installedPackIds;
    QStringList favoriteCodes;
    QList<CustomEmojiItem> customEmojis;
    std::optional<QString> updatedAt;
};

// A JSON null counts as no data, just like an absent member.
bool hasData(const ApiResponse<> &reply)
{
    return reply.data() && !reply.data()->is_null();
}

// Absent is an empty list; anything but an array is a malformed record.
const boost::json::array *listMember(const boost::json::object &record, std::string_view key, bool &malformed)
{
    const boost::json::value *value = record.if_contains(key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_array()) {
        // Set but never cleared here, so one flag can collect the outcome of several calls.
        malformed = true;
        return nullptr;
    }
    return &value->get_array();
}

QStringList textList(const boost::json::array *list)
{
    QStringList texts;
    if (list) {
        // An element without a text form becomes an empty text, which the limits drop later.
        for (const boost::json::value &element : *list)
            texts.append(QString::fromStdString(json::textForm(element).value_or(std::string())));
    }
    return texts;
}

// The record's "updated_at", normalised.
std::optional<QString> updatedAtOf(const boost::json::object &record)
{
    const boost::json::value *stamp = record.if_contains("updated_at");
    const std::optional<std::string> text = stamp ? json::textForm(*stamp) : std::nullopt;
    return text ? EmojiStoreData::normalizeUpdatedAtString(QString::fromStdString(*text)) : std::nullopt;
}

// A list of the wrong type rejects the whole record. Read as empty instead, it would let loadAll()
// overwrite the local list with nothing. Absent lists are accepted as empty, and unusable custom
// emojis are skipped one by one.
std::optional<ServerRecord> readServerRecord(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    const boost::json::object &record = data.get_object();
    bool malformed = false;
    const boost::json::array *ids = listMember(record, "installed_pack_ids", malformed);
    const boost::json::array *codes = listMember(record, "favorite_codes", malformed);
    const boost::json::array *customs = listMember(record, "custom_emojis", malformed);
    if (malformed)
        return std::nullopt;
    ServerRecord server;
    server.installedPackIds = textList(ids);
    server.favoriteCodes = textList(codes);
    if (customs) {
        for (const boost::json::value &element : *customs) {
            if (!element.is_object())
                continue;
            CustomEmojiItem item = CustomEmojiItem::fromJson(element.get_object());
            if (item.isUsable())
                server.customEmojis.append(std::move(item));
        }
    }
    server.updatedAt = updatedAtOf(record);
    return server;
}

boost::json::array jsonList(const QStringList &texts)
{
    boost::json::array list;
    for (const QString &text : texts)
        list.emplace_back(text.toStdString());
    return list;
}

boost::json::value recordBody(const QStringList &installedPackIds, const QStringList &favoriteCodes,
                              const QList<CustomEmojiItem> &customEmojis)
{
    boost::json::object body;
    body["installed_pack_ids"] = jsonList(installedPackIds);
    body["favorite_codes"] = jsonList(favoriteCodes);
    boost::json::array customs;
    for (const CustomEmojiItem &item : customEmojis)
        customs.push_back(item.toJson());
    body["custom_emojis"] = std::move(customs);
    // Taken from the preferences at the moment of building, which is how a retry picks up the
    // stamp saved just before it. Without a stored stamp the key is left out.
    if (const std::optional<QString> base = EmojiStoreLocal::cloudUpdatedAt(); base && !base->isEmpty())
        body["base_updated_at"] = base->toStdString();
    return body;
}

} // namespace

QCoro::Task<std::optional<EmojiStoreData>> EmojiStoreSync::fetchRemoteData(EmojiStoreData local)
{
    const std::shared_ptr<ApiClient> client = newAuthedApiClient();
    const ApiResponse<> reply = co_await client->get("/user/emoji-store");
    // A successful reply without data ends here too, so the caller keeps its local lists and
    // doesn't replace them with empty ones.
    if (!reply.isSuccess() || !hasData(reply))
        co_return std::nullopt;
    std::optional<ServerRecord> server = readServerRecord(*reply.data());
    if (!server)
        co_return std::nullopt;
    EmojiStoreData data;
    // Pack ids and favourite codes are the server's alone; the local ones are not merged in, so an
    // entry removed on another device disappears here as well.
    data.installedPackIds = EmojiStoreLimits::installedPackIds(server->installedPackIds);
    data.favoriteCodes = EmojiStoreLimits::favoriteCodes(server->favoriteCodes);
    // The local list as it is now, not as it was when the request left: a picture added while
    // the server was answering would otherwise be dropped by the caller's save.
    data.customEmojis = mergeCustomEmojis(EmojiStoreLocal::loadCustomEmojis(), server->customEmojis);
    data.recentEmojis = std::move(local.recentEmojis);
    data.cloudUpdatedAt = server->updatedAt ? server->updatedAt : local.cloudUpdatedAt;
    co_return data;
}

QCoro::Task<> EmojiStoreSync::syncRemoteWithCurrentLocal()
{
    // Loading has already bounded the ids and codes but not the custom emojis, hence the extra
    // pass for those below.
    const EmojiStoreData local = EmojiStoreLocal::loadLocalOnly();
    std::shared_ptr<ApiClient> client = newAuthedApiClient();
    co_await syncRemoteWithRetry(std::move(client), local.installedPackIds, local.favoriteCodes,
                                 EmojiStoreLimits::customEmojis(local.customEmojis), 0);
}

QCoro::Task<> EmojiStoreSync::syncRemoteWithRetry(std::shared_ptr<ApiClient> client, QStringList installedPackIds,
                                                  QStringList favoriteCodes, QList<CustomEmojiItem> customEmojis,
                                                  int attempt)
{
    boost::json::value body = recordBody(installedPackIds, favoriteCodes, customEmojis);
    const ApiResponse<> reply = co_await client->put("/user/emoji-store", std::move(body));
    if (reply.code() == 0) {
        if (hasData(reply) && reply.data()->is_object()) {
            // The write made a new version; keeping its stamp lets the next write be based on it.
            // A reply without a stamp leaves the old one in place.
            if (const std::optional<QString> stamp = updatedAtOf(reply.data()->get_object()))
                EmojiStoreLocal::saveCloudUpdatedAt(*stamp);
        }
        co_return;
    }
    // Only a first attempt with the server's record in hand goes on. The attempt check ends the
    // recursion: a second conflict is given up.
    if (reply.code() != 409 || attempt != 0 || !hasData(reply))
        co_return;
    const std::optional<ServerRecord> server = readServerRecord(*reply.data());
    if (!server)
        co_return;
    // Server entries come first, so they survive if the count limit cuts: server [a, b] and local
    // [b, c] give [a, b, c].
    QStringList mergedIds = EmojiStoreLimits::installedPackIds(server->installedPackIds, installedPackIds);
    QStringList mergedCodes = EmojiStoreLimits::favoriteCodes(server->favoriteCodes, favoriteCodes);
    QList<CustomEmojiItem> mergedCustoms = mergeCustomEmojis(customEmojis, server->customEmojis);
    // Must come before the retry, whose body reads the stamp back from the preferences; with the
    // old stamp the request would name the same base again.
    if (server->updatedAt)
        EmojiStoreLocal::saveCloudUpdatedAt(*server->updatedAt);
    co_await syncRemoteWithRetry(std::move(client), std::move(mergedIds), std::move(mergedCodes),
                                 std::move(mergedCustoms), attempt + 1);
}

QList<CustomEmojiItem> EmojiStoreSync::mergeCustomEmojis(const QList<CustomEmojiItem> &local,
                                                         const QList<CustomEmojiItem> &server)
{
    // Server items go in first and `positions` maps an id to its index in `merged`. Take server
    // item 7 (time 100, URL U) and local items 7 (time 120, path P, no URL) and 8 (time 110): item
    // 7 gets path P and keeps U and time 100, item 8 is appended, and sorting gives 8, 7.
    QList<CustomEmojiItem> merged;
    QHash<QString, qsizetype> positions;
    for (const CustomEmojiItem &item : server) {
        if (const auto at = positions.constFind(item.id); at != positions.cend()) {
            // For an id repeated in the server's list, the later item wins but keeps the first
            // one's place.
            merged[*at] = item;
        } else {
            positions.insert(item.id, merged.size());
            merged.append(item);
        }
    }
    for (const CustomEmojiItem &item : local) {
        const auto at = positions.constFind(item.id);
        if (at == positions.cend()) {
            positions.insert(item.id, merged.size());
            merged.append(item);
            continue;
        }
        CustomEmojiItem &kept = merged[*at];
        // Only the path and the URL are taken over, and only where the local item has them, so a
        // picture not yet uploaded does not erase the server's URL.
        if (!item.path.isEmpty())
            kept.path = item.path;
        if (item.remoteUrl)
            kept.remoteUrl = item.remoteUrl;
    }
    // Stable, so items of equal time keep the order of merging, server items ahead of those found
    // only locally. Sorting precedes the limits so that the count cuts off the oldest.
    std::stable_sort(merged.begin(), merged.end(), [](const CustomEmojiItem &a, const CustomEmojiItem &b) {
        return a.createdAt > b.createdAt;
    });
    return EmojiStoreLimits::customEmojis(merged);
}

QCoro::Task<std::optional<QString>> EmojiStoreSync::uploadCustomEmojiAndGetUrl(QString filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    MultipartForm form;
    // The name is made from the time and the lower-cased extension, such as
    // "custom_emoji_1700000000000.png"; the local file name is not sent.
    form.files.append(MultipartFile{QStringLiteral("file"),
                                    QStringLiteral("custom_emoji_%1.%2")
                                        .arg(Timestamp::now().toMsSinceEpoch())
                                        .arg(CustomEmojiFolder::extensionOf(filePath).value_or(QStringLiteral("png")).toLower()),
                                    QString(), file.readAll()});
    // The content is in memory by now; without this the file would stay open in the coroutine
    // while the upload is suspended.
    file.close();
    const std::shared_ptr<ApiClient> client = newAuthedApiClient();
    const ApiResponse<> reply = co_await client->upload("/upload/image", std::move(form));
    if (!reply.isSuccess() || !hasData(reply) || !reply.data()->is_object())
        co_return std::nullopt;
    const boost::json::value *url = reply.data()->get_object().if_contains("url");
    const std::optional<std::string> text = url ? json::textForm(*url) : std::nullopt;
    if (!text || text->empty())
        co_return std::nullopt;
    // The stored URL is the one resolved through ApiConfig, not the server's raw text; an empty
    // result counts as a failed upload.
    const QString media = ApiConfig::getMediaUrl(QString::fromStdString(*text));
    if (media.isEmpty())
        co_return std::nullopt;
    co_return media;
}

} // namespace lanmere
