/*
 * Keeps a favourited chat message as a snapshot of its own, so it can be listed and identified
 * without the original message. An entry comes from fromMessage() when it is collected, or from
 * fromJson() when it is read back from what toJson() wrote. Reading is lenient: missing or odd
 * fields fall back to defaults and do not reject the entry. The message type is held as a name and
 * resolved by type(), on which the preview text and, through it, one form of the storage id
 * depend.
 */
#include "favorite_message_entry.h"

#include <boost/json/value.hpp>

#include <cmath>
#include <limits>

#include "core/utils/isar_utils.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// The fallback stands in for a value with no text form; an empty text that is present is kept as
// it is.
QString textOr(const json::JsonFields &fields, std::string_view key, const QString &fallback = {})
{
    const std::optional<std::string> text = fields.optionalTextForm(key);
    return text ? QString::fromStdString(*text) : fallback;
}

// Keeps "absent" apart from "empty", so toJson() can leave out what was never there.
std::optional<QString> optionalText(const json::JsonFields &fields, std::string_view key)
{
    const std::optional<std::string> text = fields.optionalTextForm(key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// A number's integer part, or the value's text read as an integer.
std::optional<std::int64_t> lenientInteger(const json::JsonFields &fields, std::string_view key)
{
    const boost::json::value *value = fields.value(key);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    // Capped, since a larger unsigned value would turn negative in the conversion.
    if (value->is_uint64())
        return std::int64_t(std::min<std::uint64_t>(value->get_uint64(), std::uint64_t(INT64_MAX)));
    if (value->is_double()) {
        // Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3. The bounds lie just
        // inside the 64-bit range (about 9.22e18), because converting a double beyond it is
        // undefined; NaN and infinity are refused for the same reason.
        const double real = std::trunc(value->get_double());
        if (!std::isfinite(real) || real < -9.2e18 || real > 9.2e18)
            return std::nullopt;
        return std::int64_t(real);
    }
    bool ok = false;
    // Text must be a whole integer after trimming: " 42 " gives 42, while "4.5" or an empty text
    // gives nothing.
    const qint64 parsed = QString::fromStdString(json::textForm(*value).value_or(std::string())).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
}

Timestamp timeOr(const json::JsonFields &fields, std::string_view key, Timestamp fallback)
{
    const std::optional<std::string> text = fields.optionalTextForm(key);
    // A missing time and one that cannot be parsed are treated alike.
    return (text ? Timestamp::parseIso8601(*text) : std::nullopt).value_or(fallback);
}

QString trimmedOr(const QString &text, const char *fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QString::fromUtf8(fallback) : trimmed;
}

void putOptional(boost::json::object &json, std::string_view key, const std::optional<QString> &value)
{
    if (value)
        json[key] = value->toStdString();
}

} // namespace

MessageItemType FavoriteMessageEntry::type() const
{
    // An unknown type name, perhaps from damaged data, is shown as text; the stored name itself
    // stays unchanged.
    return messageItemTypeFromName(messageType).value_or(MessageItemType::Text);
}

QString FavoriteMessageEntry::previewText() const
{
    // Types whose content may hold something readable show it, with a label for blank content; the
    // others show a fixed label. The switch has no default, so a compiler can warn when a new type
    // lacks a case.
    switch (type()) {
    case MessageItemType::Text:
        return trimmedOr(content, "[文本消息]");
    case MessageItemType::Image:
        return trimmedOr(content, "[图片]");
    case MessageItemType::Video:
        return QStringLiteral("[视频]");
    case MessageItemType::Audio:
        return QStringLiteral("[音频]");
    case MessageItemType::Voice:
        return trimmedOr(content, "[语音]");
    case MessageItemType::File: {
        const QString name = fileName.value_or(QString()).trimmed();
        return name.isEmpty() ? QStringLiteral("[文件]") : QStringLiteral("[文件] ") + name;
    }
    case MessageItemType::Sticker:
        return QStringLiteral("[表情]");
    case MessageItemType::Gif:
        return QStringLiteral("[GIF]");
    case MessageItemType::Location: {
        // The title wins over the address, and the label appears only when both are blank.
        const QString title = locationTitle.value_or(QString()).trimmed();
        if (!title.isEmpty())
            return title;
        return trimmedOr(locationAddress.value_or(QString()), "[位置]");
    }
    case MessageItemType::Contact:
        return trimmedOr(content, "[名片]");
    case MessageItemType::Poll:
        return QStringLiteral("[投票]");
    case MessageItemType::System:
        return trimmedOr(content, "[系统消息]");
    case MessageItemType::Call:
        return QStringLiteral("[通话]");
    case MessageItemType::RedPacket:
        return QStringLiteral("[红包]");
    case MessageItemType::Transfer:
        return QStringLiteral("[转账]");
    }
    // Reached only by a value that matches no case above.
    return trimmedOr(content, "[文本消息]");
}

QString FavoriteMessageEntry::storageId() const
{
    // The first usable source names the entry, from the most specific down. The prefixes keep the
    // sources apart: message id 42 gives "msg:42", sequence number 42 gives "seq:42". Changing the
    // order or a prefix gives existing entries other ids.
    if (const QString id = messageId.trimmed(); !id.isEmpty())
        return QStringLiteral("msg:") + id;
    // Zero and negative numbers can arrive through fromJson() and do not identify a message.
    if (messageSeq && *messageSeq > 0)
        return QStringLiteral("seq:") + QString::number(*messageSeq);
    if (const std::int64_t ms = createdAt.toMsSinceEpoch(); ms > 0)
        return QStringLiteral("time:") + QString::number(ms);
    // A hash keeps the id short however long the preview is; entries with the same preview share
    // it.
    if (const QString preview = previewText().trimmed(); !preview.isEmpty())
        return QStringLiteral("preview:") + QString::number(fastHash(preview));
    return QStringLiteral("fallback:") + senderId.trimmed() + u'_' + QString::number(collectedAt.toMsSinceEpoch());
}

QString FavoriteMessageEntry::dedupeKey() const
{
    const QString chat = chatId.trimmed();
    // The chat is put in front because a sequence number or a time can occur in more than one
    // chat: "c1" and "msg:42" give "c1::msg:42". Without a chat the storage id stands alone.
    return chat.isEmpty() ? storageId() : chat + QStringLiteral("::") + storageId();
}

bool FavoriteMessageEntry::canOpenLocation() const
{
    // The coordinates are tested for being present, not for being non-zero, so a place on the
    // equator or the prime meridian counts.
    return type() == MessageItemType::Location && locationLatitude && locationLongitude;
}

FavoriteMessageEntry FavoriteMessageEntry::fromMessage(const MessageItem &message, const QString &chatName)
{
    FavoriteMessageEntry entry;
    entry.messageId = message.id;
    // A number below 1 is left absent, so toJson() omits it and storageId() moves on to the
    // creation time.
    if (message.seq >= 1)
        entry.messageSeq = message.seq;
    entry.chatId = message.chatId;
    entry.chatName = chatName;
    entry.senderId = message.senderId;
    entry.senderName = message.senderName;
    entry.senderAvatar = message.senderAvatar;
    // Stored as a name, the form that type() turns back into the enum.
    entry.messageType = messageItemTypeName(message.type);
    entry.content = message.content;
    entry.mediaUrl = message.mediaUrl;
    entry.fileName = message.fileName;
    entry.mediaDuration = message.mediaDuration;
    entry.locationLatitude = message.latitude;
    entry.locationLongitude = message.longitude;
    entry.locationTitle = message.locationTitle;
    entry.locationAddress = message.address;
    entry.createdAt = message.createdAt;
    entry.collectedAt = Timestamp::now();
    return entry;
}

FavoriteMessageEntry FavoriteMessageEntry::fromJson(const boost::json::object &json)
{
    const json::JsonFields fields(json);
    // Taken once, so an entry missing both times gets the same instant for both.
    const Timestamp now = Timestamp::now();
    FavoriteMessageEntry entry;
    entry.messageId = textOr(fields, "message_id");
    entry.messageSeq = lenientInteger(fields, "message_seq");
    entry.chatId = textOr(fields, "chat_id");
    entry.chatName = textOr(fields, "chat_name");
    entry.senderId = textOr(fields, "sender_id");
    entry.senderName = textOr(fields, "sender_name");
    entry.senderAvatar = optionalText(fields, "sender_avatar");
    entry.messageType = textOr(fields, "message_type", QStringLiteral("text"));
    entry.content = textOr(fields, "content");
    entry.mediaUrl = optionalText(fields, "media_url");
    entry.fileName = optionalText(fields, "file_name");
    entry.mediaDuration = lenientInteger(fields, "media_duration");
    entry.locationLatitude = fields.lenientReal("location_latitude");
    entry.locationLongitude = fields.lenientReal("location_longitude");
    entry.locationTitle = optionalText(fields, "location_title");
    entry.locationAddress = optionalText(fields, "location_address");
    entry.createdAt = timeOr(fields, "created_at", now);
    entry.collectedAt = timeOr(fields, "collected_at", now);
    return entry;
}

boost::json::object FavoriteMessageEntry::toJson() const
{
    // Optional fields without a value leave no key, and fromJson() reads a missing key as absent
    // again, so both forms agree. The required texts are written even when empty.
    boost::json::object json;
    json["message_id"] = messageId.toStdString();
    if (messageSeq)
        json["message_seq"] = *messageSeq;
    json["chat_id"] = chatId.toStdString();
    json["chat_name"] = chatName.toStdString();
    json["sender_id"] = senderId.toStdString();
    json["sender_name"] = senderName.toStdString();
    putOptional(json, "sender_avatar", senderAvatar);
    json["message_type"] = messageType.toStdString();
    json["content"] = content.toStdString();
    putOptional(json, "media_url", mediaUrl);
    putOptional(json, "file_name", fileName);
    if (mediaDuration)
        json["media_duration"] = *mediaDuration;
    if (locationLatitude)
        json["location_latitude"] = *locationLatitude;
    if (locationLongitude)
        json["location_longitude"] = *locationLongitude;
    putOptional(json, "location_title", locationTitle);
    putOptional(json, "location_address", locationAddress);
    // Written as ISO 8601 text, the format timeOr() parses.
    json["created_at"] = createdAt.toIso8601();
    json["collected_at"] = collectedAt.toIso8601();
    return json;
}

} // namespace lanmere
