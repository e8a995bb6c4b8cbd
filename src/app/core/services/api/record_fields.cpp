/*
 * Carries text between the reader's UTF-8 and Qt strings, and optional values back into JSON
 * objects. The optional readers end in the header's one string_view conversion and the text
 * writers in jsonText, so the encoding is decided in one place each way.
 */
#include "record_fields.h"

#include "core/services/api/api_config.h"

namespace lanmere::records {

std::optional<QString> qText(const std::optional<std::string_view> &text)
{
    if (!text)
        return std::nullopt;
    return qText(*text);
}

std::optional<QString> qText(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    return qText(std::string_view(*text));
}

std::optional<QString> mediaReference(const std::optional<std::string_view> &text)
{
    if (!text)
        return std::nullopt;
    if (text->empty())
        return QString();
    return ApiConfig::getMediaUrl(qText(*text));
}

std::optional<QString> mediaUrlOrNone(const std::optional<std::string> &text)
{
    // The emptiness test is on the result, so it covers an absent text as well as an empty one.
    QString url = ApiConfig::getMediaUrl(qText(text));
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

boost::json::value jsonText(const QString &text)
{
    // The byte array must have a name: the view points into it until the JSON string has copied
    // the bytes.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

boost::json::value jsonTextOrNull(const std::optional<QString> &text)
{
    return text ? jsonText(*text) : boost::json::value(nullptr);
}

void putIfPresent(boost::json::object &object, std::string_view key, const std::optional<QString> &text)
{
    // An absent value leaves the object untouched; no null is written and no existing key is
    // removed.
    if (text)
        object[key] = jsonText(*text);
}

void putIfPresent(boost::json::object &object, std::string_view key, const std::optional<std::int64_t> &number)
{
    if (number)
        object[key] = *number;
}

void putIfNotEmpty(boost::json::object &object, std::string_view key, const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        object[key] = jsonText(*text);
}

} // namespace lanmere::records
