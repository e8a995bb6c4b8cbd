/*
 * Builds a friend request from a JSON object. The sender and the receiver go through one shared
 * reader into a temporary, whose fields are then moved into the flat sender and receiver fields of
 * the item. The status is reduced to a small set of words, which the header's actionable and
 * handled checks compare against exactly.
 */
#include "friend_request.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

using records::qText;

namespace {

struct Party
{
    QString id;
    QString uuid;
    QString nickname;
    std::optional<QString> username;
    std::optional<QString> avatar;
};

Party readParty(const boost::json::object &request, std::string_view key)
{
    // A missing key, a null or a non-object gives a default Party: empty texts, and no username or
    // avatar at all.
    const boost::json::value *value = request.if_contains(key);
    if (!value || !value->is_object())
        return {};
    const json::JsonFields f(value->get_object());
    Party party;
    party.id = qText(f.textForm("id"));
    party.uuid = qText(f.textForm("uuid"));
    party.nickname = qText(f.textForm("nickname"));
    party.username = qText(f.optionalTextForm("username"));
    // The optional is set only for a non-empty avatar, so an empty text never reaches getMediaUrl
    // and reads as no avatar.
    const QString avatar = qText(f.textForm("avatar"));
    if (!avatar.isEmpty())
        party.avatar = ApiConfig::getMediaUrl(avatar);
    return party;
}

} // namespace

QString FriendRequestItem::normalizeStatus(const boost::json::value *status)
{
    const std::optional<std::string> text = status ? json::textForm(*status) : std::nullopt;
    if (!text)
        return QStringLiteral("pending");
    // Trimming and lower-casing serve the comparison only: " Approved " becomes "accepted", while
    // an unknown " Blocked " is returned with its blanks and capital.
    const QString raw = qText(*text);
    const QString word = raw.trimmed().toLower();
    if (word == QLatin1String("accepted") || word == QLatin1String("approved") || word == QLatin1String("approve"))
        return QStringLiteral("accepted");
    if (word == QLatin1String("rejected") || word == QLatin1String("declined") || word == QLatin1String("denied")
        || word == QLatin1String("reject"))
        return QStringLiteral("rejected");
    if (word == QLatin1String("pending") || word == QLatin1String("waiting"))
        return QStringLiteral("pending");
    return raw;
}

FriendRequestItem FriendRequestItem::fromJson(const boost::json::object &json)
{
    const json::JsonFields f(json);
    FriendRequestItem item;
    // The "uuid" stands in when the optional read of "id" yields nothing.
    item.id = qText(f.optionalTextForm("id").value_or(f.textForm("uuid")));
    item.direction = qText(f.textForm("direction", "incoming"));
    item.status = normalizeStatus(f.value("status"));

    Party sender = readParty(json, "sender");
    item.senderId = std::move(sender.id);
    item.senderUuid = std::move(sender.uuid);
    item.senderNickname = std::move(sender.nickname);
    item.senderUsername = std::move(sender.username);
    item.senderAvatar = std::move(sender.avatar);

    Party receiver = readParty(json, "receiver");
    item.receiverId = std::move(receiver.id);
    item.receiverUuid = std::move(receiver.uuid);
    item.receiverNickname = std::move(receiver.nickname);
    item.receiverUsername = std::move(receiver.username);
    item.receiverAvatar = std::move(receiver.avatar);
    return item;
}

} // namespace lanmere
