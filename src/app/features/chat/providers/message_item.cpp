/*
 * Converts messages between the server's form, the client's MessageItem and the stored row, and
 * turns kinds and statuses into names. A server message gets its common fields first and then
 * those of its kind, with wire numbers mapped case by case. Stored rows instead carry kinds and
 * statuses as positions, so they are cast directly. Reactions, and the details of a location,
 * travel through a row as JSON text, which the reading side accepts only as far as it parses.
 */
#include "message_item.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>

#include "core/services/api/api_config.h"
#include "core/services/api/message.h"
#include "core/services/storage/models/message_model.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

// Stored kinds and statuses are positions; both enumerations keep the stored order.
static_assert(StoredEnumTraits<MsgType>::count == int(MessageItemType::Transfer) + 1);
// fromMessageModel and toMessageModel cast between these enumerations by number. A kind added to
// one must be added to the other at the same place, or old rows would read as a different kind.
static_assert(int(MsgType::Transfer) == int(MessageItemType::Transfer));
static_assert(int(MsgType::RedPacket) == int(MessageItemType::RedPacket));
static_assert(StoredEnumTraits<MsgStatus>::count == int(MessageStatus::Failed) + 1);
static_assert(int(MsgStatus::Failed) == int(MessageStatus::Failed));

// Indexed by the value of MessageItemType and searched the other way by messageItemTypeFromName,
// so the order must match the enumeration: "voice" is at 4 because Voice is 4.
constexpr std::array<const char *, 15> kTypeNames{"text",     "image",   "video", "audio",  "voice",
                                                  "file",     "sticker", "gif",   "location", "contact",
                                                  "poll",     "system",  "call",  "redPacket", "transfer"};
constexpr std::array<const char *, 5> kStatusNames{"sending", "sent", "delivered", "read", "failed"};

QString qText(const std::string &text)
{
    return QString::fromStdString(text);
}

std::optional<QString> qText(const std::optional<std::string> &text)
{
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Wire numbers are matched by name, never cast, because they need not equal the client's
// positions. A number with no case here becomes Text, so such a message shows whatever text the
// server sent with it.
MessageItemType itemTypeOf(std::int64_t wireType)
{
    switch (wireType) {
    case Message::Image:
        return MessageItemType::Image;
    case Message::Video:
        return MessageItemType::Video;
    case Message::Voice:
        return MessageItemType::Voice;
    case Message::File:
        return MessageItemType::File;
    case Message::Location:
        return MessageItemType::Location;
    case Message::Sticker:
        return MessageItemType::Sticker;
    case Message::ContactCard:
        return MessageItemType::Contact;
    case Message::Call:
        return MessageItemType::Call;
    case Message::RedPacket:
        return MessageItemType::RedPacket;
    case Message::Transfer:
        return MessageItemType::Transfer;
    case Message::System:
        return MessageItemType::System;
    default:
        return MessageItemType::Text;
    }
}

// 3 and above is Read, 2 is Delivered, and everything else, including 0 and negative numbers, is
// Sent. Sending and Failed never come from here, since a message the server returns has already
// reached it.
MessageStatus statusOf(std::int64_t wireStatus)
{
    if (wireStatus >= 3)
        return MessageStatus::Read;
    return wireStatus == 2 ? MessageStatus::Delivered : MessageStatus::Sent;
}

// The kind-specific fields of an item from a server message.
void fillFromContent(MessageItem &item, const MessageContent &content)
{
    // The caller must have set item.type and item.content already. When the part belonging to the
    // kind is absent, or the kind has no case, the item keeps the plain text it came with.
    switch (item.type) {
    case MessageItemType::Image:
    case MessageItemType::Video:
        if (const auto &media = content.media) {
            item.mediaUrl = ApiConfig::getMediaUrl(media->url);
            item.thumbnail = ApiConfig::getMediaUrl(media->thumbnail);
            item.mediaWidth = media->width;
            item.mediaHeight = media->height;
            item.mediaSize = media->size;
            if (item.type == MessageItemType::Video)
                item.mediaDuration = media->duration;
        }
        break;
    case MessageItemType::Voice:
        if (const auto &voice = content.voice) {
            // Replaces the text set earlier, so a voice message without a transcript ends with
            // empty content.
            item.content = voice->transcript.value_or(QString());
            item.mediaUrl = ApiConfig::getMediaUrl(voice->url);
            item.mediaDuration = voice->duration;
            item.mediaSize = voice->size;
        }
        break;
    case MessageItemType::File:
        if (const auto &file = content.file) {
            item.mediaUrl = ApiConfig::getMediaUrl(file->url);
            item.fileName = file->name;
            item.mediaSize = file->size;
        }
        break;
    case MessageItemType::Location:
        if (const auto &location = content.location) {
            const QString title = location->title.value_or(QString());
            const QString address = location->address.value_or(QString());
            // The first non-empty of title, address and a fixed word is shown, so the content is
            // never empty: an empty title with the address "Pier 4" gives "Pier 4". The title and
            // address fields below keep the values as sent.
            item.content = !title.isEmpty() ? title : !address.isEmpty() ? address : QStringLiteral("位置");
            item.latitude = location->latitude;
            item.longitude = location->longitude;
            item.locationTitle = location->title;
            item.address = location->address;
        }
        break;
    case MessageItemType::Sticker:
        if (const auto &sticker = content.sticker) {
            // Trimmed before the test so that a URL of nothing but spaces counts as empty and the
            // emoji is used instead.
            const QString url = sticker->url.trimmed();
            item.content = !url.isEmpty() ? url : sticker->emoji.value_or(QString());
            // A sticker drawn from the application's own assets has no URL to fetch.
            if (!url.isEmpty() && !url.startsWith(QLatin1String("assets/")))
                item.mediaUrl = ApiConfig::getMediaUrl(url);
        }
        break;
    case MessageItemType::Contact:
        if (const auto &card = content.contact) {
            item.content = card->nickname;
            item.contactUserId = card->userId;
            item.contactName = card->nickname;
            item.contactAvatar = card->avatar;
            item.contactUsername = card->username;
            item.contactNicknameColor = card->nicknameColor;
            item.contactEmojiAvatar = card->emojiAvatar;
            item.contactPremiumType = card->premiumType;
        }
        break;
    default:
        break;
    }
}

// Absent text, text that is not JSON and JSON that is not a list all give an empty list, so a bad
// reactions column never stops the message itself from loading.
QList<MessageReaction> reactionsFromStoredText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    const std::optional<boost::json::value> parsed = json::parseText(*text);
    const boost::json::array *list = parsed ? parsed->if_array() : nullptr;
    if (!list)
        return {};
    QList<MessageReaction> reactions;
    for (const boost::json::value &element : *list) {
        std::optional<MessageReaction> reaction
            = element.is_object() ? MessageReaction::fromJson(element) : std::nullopt;
        // All or nothing: one unreadable entry also drops the ones already read.
        if (!reaction)
            return {};
        reactions.append(std::move(*reaction));
    }
    return reactions;
}

// A stored location's coordinates: a number as it is, anything else through its text form.
std::optional<double> storedCoordinate(const json::JsonFields &fields, std::string_view key)
{
    const boost::json::value *value = fields.value(key);
    if (value && value->is_number())
        return value->to_number<double>();
    return json::parseDecimal(fields.textForm(key));
}

// Reads the location JSON of a stored row in order; the first failure leaves the rest absent.
void readStoredLocation(MessageItem &item, const QString &content)
{
    const std::optional<boost::json::value> parsed = json::parseText(content);
    if (!parsed || !parsed->is_object())
        return;
    const json::JsonFields fields(parsed->get_object());
    // Fields are set as they are read, so a failure keeps what came before it. A bad latitude
    // leaves all four absent; a good latitude with a bad longitude keeps the latitude but no title
    // or address.
    item.latitude = storedCoordinate(fields, "latitude");
    if (!item.latitude)
        return;
    item.longitude = storedCoordinate(fields, "longitude");
    if (!item.longitude)
        return;
    item.locationTitle = qText(fields.optionalTextForm("title"));
    item.address = qText(fields.optionalTextForm("address"));
}

// An absent coordinate becomes a JSON null, so a stored location has both keys in every case.
boost::json::value coordinateJson(const std::optional<double> &value)
{
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

} // namespace

QString messageItemTypeName(MessageItemType type)
{
    // at() checks the range: a value past Transfer (14), which a cast from a number could produce,
    // throws std::out_of_range instead of reading outside the table.
    return QString::fromLatin1(kTypeNames.at(std::size_t(type)));
}

QString messageItemTypeText(MessageItemType type)
{
    return QStringLiteral("MessageItemType.") + messageItemTypeName(type);
}

std::optional<MessageItemType> messageItemTypeFromName(const QString &name)
{
    // The comparison is exact and case-sensitive: "redPacket" is found at 13, "redpacket" gives
    // nothing.
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (name == QLatin1String(kTypeNames[i]))
            return MessageItemType(i);
    }
    return std::nullopt;
}

QString messageStatusName(MessageStatus status)
{
    return QString::fromLatin1(kStatusNames.at(std::size_t(status)));
}

QString messageStatusText(MessageStatus status)
{
    return QStringLiteral("MessageStatus.") + messageStatusName(status);
}

std::optional<MessageReaction> MessageReaction::fromJson(const boost::json::value &json)
{
    // The reads below hand back a string even for a field of the wrong type; finish() is what
    // turns such a failure into nothing. Any new field must therefore be read before finish() is
    // called.
    json::JsonFields fields(json);
    MessageReaction reaction;
    reaction.emoji = qText(fields.text("emoji"));
    reaction.userId = qText(fields.text("user_id"));
    reaction.userName = qText(fields.text("user_name"));
    const std::string createdAt = fields.text("created_at");
    // With the fallback to the current time, reading the same JSON twice can give two reactions
    // that do not compare equal.
    reaction.createdAt = Timestamp::parseIso8601(createdAt).value_or(Timestamp::now());
    return fields.finish(std::move(reaction));
}

boost::json::object MessageReaction::toJson() const
{
    return {{"emoji", utf8(emoji)},
            {"user_id", utf8(userId)},
            {"user_name", utf8(userName)},
            {"created_at", createdAt.toIso8601()}};
}

MessageItem MessageItem::fromApiMessage(const Message &message, const std::optional<QString> &currentUserId)
{
    MessageItem item;
    item.id = message.msgId;
    item.chatId = message.chatId;
    item.senderId = message.senderId;
    item.senderName = message.senderName;
    item.senderAvatar = message.senderAvatar;
    item.senderNicknameColor = message.senderNicknameColor;
    item.senderPremiumType = message.senderPremiumType;
    item.senderEmojiAvatar = message.senderEmojiAvatar;
    // Type and content must be set before fillFromContent, which switches on the type and
    // overwrites the content for some kinds. Filling first would treat every message as Text.
    item.type = itemTypeOf(message.type);
    item.content = message.content.text.value_or(QString());
    fillFromContent(item, message.content);
    // Without a signed-in user every message counts as incoming.
    item.isOutgoing = currentUserId && message.senderId == *currentUserId;
    item.status = statusOf(message.status);
    // The same threshold as in statusOf; change both together, or isRead and status would
    // disagree.
    item.isRead = message.status >= 3;
    if (const auto &reply = message.replyTo)
        item.replyTo = chat::ReplyInfo{reply->msgId, reply->senderName, reply->content};
    item.createdAt = message.createdAt;
    item.editedAt = message.editedAt;
    item.isEdited = message.isEdited;
    item.isDeleted = message.isRevoked;
    item.revokedBy = message.revokedBy;
    item.seq = message.seq;
    for (const ReactionInfo &reaction : message.reactions)
        item.reactions.append({reaction.emoji, reaction.userId, reaction.userName, reaction.createdAt});
    return item;
}

MessageItem MessageItem::fromMessageModel(const MessageModel &row)
{
    MessageItem item;
    item.id = row.id;
    item.chatId = row.chatId;
    item.senderId = row.senderId;
    item.senderName = row.senderName;
    item.senderAvatar = row.senderAvatar;
    item.senderNicknameColor = row.senderNicknameColor;
    item.senderEmojiAvatar = row.senderEmojiAvatar;
    // A plain cast by position, which holds only while the static assertions at the top do.
    item.type = MessageItemType(row.type);
    item.content = row.content;
    item.mediaUrl = row.remoteUrl;
    item.thumbnail = row.thumbnail;
    item.mediaWidth = row.mediaWidth;
    item.mediaHeight = row.mediaHeight;
    item.mediaSize = row.mediaSize;
    item.mediaDuration = row.mediaDuration;
    item.fileName = row.fileName;
    item.isOutgoing = row.isOutgoing;
    item.status = MessageStatus(row.status);
    item.isRead = row.isRead;
    // The row has no column for the quoted sender's name, so it comes back empty: a reply loses
    // that name once it has been stored and read again. An empty id means no reply.
    if (row.replyToId && !row.replyToId->isEmpty())
        item.replyTo = chat::ReplyInfo{*row.replyToId, QString(), row.replyToPreview.value_or(QString())};
    item.createdAt = row.createdAt;
    item.editedAt = row.editedAt;
    // The row keeps no edited flag, so it is derived from the edit time. An item marked as edited
    // but without a time comes back as not edited.
    item.isEdited = row.editedAt.has_value();
    item.isDeleted = row.isDeleted;
    item.seq = row.seq;
    item.reactions = reactionsFromStoredText(row.reactions);
    item.contactUserId = row.contactUserId;
    item.contactName = row.contactName;
    item.contactAvatar = row.contactAvatar;
    item.contactUsername = row.contactUsername;
    if (item.type == MessageItemType::Location && !row.content.isEmpty())
        readStoredLocation(item, row.content);
    return item;
}

MessageModel MessageItem::toMessageModel() const
{
    MessageModel row;
    row.id = id;
    row.chatId = chatId;
    row.senderId = senderId;
    row.senderName = senderName;
    row.senderAvatar = senderAvatar;
    row.senderNicknameColor = senderNicknameColor;
    row.senderEmojiAvatar = senderEmojiAvatar;
    row.type = MsgType(type);
    // For a location the content column holds this JSON instead of the item's own content.
    // readStoredLocation looks for the same four keys, so a renamed key must change in both
    // places. Title and address are left out when absent, while the coordinates are written as
    // null.
    if (type == MessageItemType::Location) {
        boost::json::object location{{"latitude", coordinateJson(latitude)}, {"longitude", coordinateJson(longitude)}};
        if (locationTitle)
            location["title"] = utf8(*locationTitle);
        if (address)
            location["address"] = utf8(*address);
        row.content = json::writeString(location);
    } else {
        row.content = content;
    }
    row.seq = seq;
    row.remoteUrl = mediaUrl;
    row.thumbnail = thumbnail;
    row.mediaWidth = mediaWidth;
    row.mediaHeight = mediaHeight;
    row.mediaSize = mediaSize;
    row.mediaDuration = mediaDuration;
    row.fileName = fileName;
    row.isOutgoing = isOutgoing;
    row.status = MsgStatus(status);
    row.isRead = isRead;
    if (replyTo) {
        row.replyToId = replyTo->messageId;
        row.replyToPreview = replyTo->content;
    }
    // With no reactions the column stays absent, which reactionsFromStoredText reads back as an
    // empty list.
    if (!reactions.isEmpty()) {
        boost::json::array list;
        for (const MessageReaction &reaction : reactions)
            list.emplace_back(reaction.toJson());
        row.reactions = json::writeString(list);
    }
    row.contactUserId = contactUserId;
    row.contactName = contactName;
    row.contactAvatar = contactAvatar;
    row.contactUsername = contactUsername;
    row.createdAt = createdAt;
    row.editedAt = editedAt;
    row.isDeleted = isDeleted;
    // Written as off whatever the item holds, so the burn settings cannot be recovered from a row.
    row.burnAfterRead = false;
    row.burnAfterSeconds = 0;
    return row;
}

} // namespace lanmere
