/*
 * Converts a custom emoji to and from its JSON record and decides what of it can be shown. Reading
 * fills gaps instead of failing, so isUsable() has to be asked afterwards. Whether the path is
 * local is worked out at each call, not stored.
 */
#include "custom_emoji_item.h"

#include "core/utils/json/json_fields.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/services/emoji_store_service.h"

namespace lanmere {

namespace {

QString textOf(const json::JsonFields &fields, std::string_view key)
{
    return QString::fromStdString(fields.textForm(key));
}

} // namespace

bool CustomEmojiItem::hasLocalPath() const
{
    return !path.isEmpty() && !EmojiStoreService::isHttpUrl(path) && CustomEmojiFolder::contains(path);
}

QString CustomEmojiItem::displayPath() const
{
    if (path.isEmpty() || (!hasLocalPath() && remoteUrl && !remoteUrl->isEmpty()))
        return remoteUrl.value_or(QString());
    return path;
}

bool CustomEmojiItem::isUsable() const
{
    // A remote URL that is present but empty passes the first half, so the second is needed to
    // turn it down.
    return (!path.isEmpty() || remoteUrl) && !displayPath().isEmpty();
}

boost::json::object CustomEmojiItem::toJson() const
{
    boost::json::object json;
    json["id"] = id.toStdString();
    json["path"] = path.toStdString();
    if (remoteUrl && !remoteUrl->isEmpty())
        json["remote_url"] = remoteUrl->toStdString();
    json["created_at"] = createdAtInUtc ? createdAt.toIso8601Utc() : createdAt.toIso8601();
    return json;
}

CustomEmojiItem CustomEmojiItem::fromJson(const boost::json::object &json)
{
    const json::JsonFields fields(json);
    CustomEmojiItem item;
    item.id = textOf(fields, "id");
    const QString remote = textOf(fields, "remote_url");
    item.path = textOf(fields, "path");
    // The URL stands in for a missing path, so toJson() later writes the same text under both
    // keys.
    if (item.path.isEmpty())
        item.path = remote;
    if (!remote.isEmpty())
        item.remoteUrl = remote;
    const std::string created = fields.textForm("created_at");
    bool namedZone = false;
    if (const std::optional<Timestamp> time = Timestamp::parseIso8601(created, namedZone)) {
        item.createdAt = *time;
        item.createdAtInUtc = namedZone;
    } else {
        // A missing or unreadable time becomes the moment of reading, so two readings of one
        // record may compare unequal.
        item.createdAt = Timestamp::now();
    }
    return item;
}

} // namespace lanmere
