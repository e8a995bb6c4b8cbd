/*
 * Converts an offline message to a JSON object and back. toJson writes every key, with null for an
 * absent optional value. fromJson takes the fields one by one from a shared reader, notes a
 * missing required one as a failure and reads on, leaving the outcome to finish. Both sides must
 * use the same key names.
 */
#include "offline_message.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

std::optional<QString> qText(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

boost::json::value jsonText(const QString &text)
{
    // Kept in a named variable because the string_view below points into its buffer until the JSON
    // string has copied it.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

boost::json::value jsonTextOrNull(const std::optional<QString> &text)
{
    return text ? jsonText(*text) : boost::json::value(nullptr);
}

// A text the record cannot do without: missing fails it like a wrong kind does.
QString requiredText(json::JsonFields &fields, std::string_view key)
{
    std::optional<std::string> text = fields.optionalText(key);
    if (!text) {
        // The empty text returned after this only lets the caller go on; the noted failure is what
        // counts.
        fields.fail(key, json::Expected::Text);
        return {};
    }
    return QString::fromStdString(*text);
}

OfflineMessageType typeFromNumber(std::optional<std::int64_t> number)
{
    // A missing number counts as 0, and one below 0 or above Voice becomes Text instead of failing
    // the record. A type added after Voice needs this bound moved.
    const std::int64_t value = number.value_or(0);
    if (value < 0 || value > std::int64_t(OfflineMessageType::Voice))
        return OfflineMessageType::Text;
    return OfflineMessageType(value);
}

} // namespace

boost::json::object OfflineMessage::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    out["chatId"] = jsonText(chatId);
    // Stored as the enumerator's number, so reordering the types would change the meaning of saved
    // records.
    out["type"] = std::int64_t(type);
    out["content"] = jsonTextOrNull(content);
    out["localPath"] = jsonTextOrNull(localPath);
    out["width"] = json::orNull(width);
    out["height"] = json::orNull(height);
    out["duration"] = json::orNull(duration);
    out["fileName"] = jsonTextOrNull(fileName);
    out["createdAt"] = createdAt.toIso8601();
    out["retryCount"] = retryCount;
    return out;
}

std::optional<OfflineMessage> OfflineMessage::fromJson(const boost::json::value &json)
{
    json::JsonFields f(json);
    OfflineMessage message;
    message.type = typeFromNumber(f.optionalTruncatedInteger("type"));
    message.id = requiredText(f, "id");
    message.chatId = requiredText(f, "chatId");
    message.content = qText(f.optionalText("content"));
    message.localPath = qText(f.optionalText("localPath"));
    message.width = f.optionalInteger("width");
    message.height = f.optionalInteger("height");
    message.duration = f.optionalInteger("duration");
    message.fileName = qText(f.optionalText("fileName"));
    if (const std::optional<Timestamp> createdAt = f.optionalTime("createdAt"))
        message.createdAt = *createdAt;
    else
        f.fail("createdAt", json::Expected::Time);
    message.retryCount = f.integer("retryCount", 0);
    return f.finish(std::move(message));
}

} // namespace lanmere
