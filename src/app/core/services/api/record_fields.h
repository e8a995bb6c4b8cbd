#pragma once

// Helpers the wire records share: Qt text from what the strict reader gives, and back to
// JSON for the writers. Included by the records' sources only.

#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/json/json_fields.h"

namespace lanmere::records {

inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QString qText(const std::string &text)
{
    return qText(std::string_view(text));
}

std::optional<QString> qText(const std::optional<std::string_view> &text);
std::optional<QString> qText(const std::optional<std::string> &text);

// A media reference as the records keep it: absent stays absent, an empty text stays empty,
// anything else is made absolute by ApiConfig::getMediaUrl.
std::optional<QString> mediaReference(const std::optional<std::string_view> &text);

// A reference read in its text form and made absolute; nothing when that gives an empty text.
std::optional<QString> mediaUrlOrNone(const std::optional<std::string> &text);

boost::json::value jsonText(const QString &text);
// The text, or JSON null when absent.
boost::json::value jsonTextOrNull(const std::optional<QString> &text);
// Puts `key` only when the text is present.
void putIfPresent(boost::json::object &object, std::string_view key, const std::optional<QString> &text);
void putIfPresent(boost::json::object &object, std::string_view key, const std::optional<std::int64_t> &number);
// Puts `key` only when the text is present and not empty.
void putIfNotEmpty(boost::json::object &object, std::string_view key, const std::optional<QString> &text);

// fromJson over a record's field reader: the whole record, or nothing.
template<class T>
std::optional<T> readWhole(const boost::json::value &json)
{
    json::JsonFields fields(json);
    T record = T::read(fields);
    return fields.finish(std::move(record));
}

} // namespace lanmere::records
