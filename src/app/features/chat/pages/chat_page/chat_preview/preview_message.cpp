/*
 * Reads message records out of parsed JSON, tolerating fields of the wrong shape. Strings go
 * through textOf() and numbers through integer(); both look the key up with member() and return
 * nothing on a mismatch, which fromJson() turns into a default or leaves absent. listFromData()
 * applies this to each object of an array and reverses the result.
 */
#include "features/chat/pages/chat_page/chat_preview/preview_message.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>

namespace lanmere {

namespace {

// The pointer leads into the object itself, so it holds only while that object lives unchanged.
const boost::json::value *member(const boost::json::object &object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found->value();
}

std::optional<QString> textOf(const boost::json::object &object, std::string_view key)
{
    const boost::json::value *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    const boost::json::string &string = value->get_string();
    return QString::fromUtf8(string.data(), qsizetype(string.size()));
}

std::optional<std::int64_t> integer(const boost::json::object &object, std::string_view key)
{
    const boost::json::value *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    // An unsigned value above INT64_MAX would not survive the cast, so it counts as absent. So
    // does a floating-point number: a type of 8.0 ends up as kTextType, not kStickerType.
    if (value->is_uint64() && value->get_uint64() <= std::uint64_t(INT64_MAX))
        return std::int64_t(value->get_uint64());
    return std::nullopt;
}

} // namespace

PreviewMessage PreviewMessage::fromJson(const boost::json::object &record)
{
    PreviewMessage message;
    message.type = integer(record, "type").value_or(kTextType);
    const boost::json::value *content = member(record, "content");
    if (content && content->is_object()) {
        message.text = textOf(content->get_object(), "text").value_or(QString());
        message.emojiName = textOf(content->get_object(), "emoji_name");
    }
    message.senderId = textOf(record, "sender_id").value_or(QString());
    message.senderName = textOf(record, "sender_name");
    if (const std::optional<QString> created = textOf(record, "created_at")) {
        const QByteArray utf8 = created->toUtf8();
        message.createdAt = Timestamp::parseLenient(std::string_view(utf8.constData(), size_t(utf8.size())));
    }
    return message;
}

QList<PreviewMessage> PreviewMessage::listFromData(const boost::json::value *data)
{
    QList<PreviewMessage> messages;
    if (!data || !data->is_array())
        return messages;
    for (const boost::json::value &element : data->get_array()) {
        if (element.is_object())
            messages.append(fromJson(element.get_object()));
    }
    // Skipped elements leave no gap: a reply of [c, 5, b, a] is shown as a, b, c.
    std::reverse(messages.begin(), messages.end());
    return messages;
}

} // namespace lanmere
