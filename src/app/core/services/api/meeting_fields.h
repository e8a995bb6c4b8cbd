#pragma once

// The meeting replies' lenient reading, shared by their records' sources: a value of another
// kind is taken as its text, a flag is the JSON true or the text "1", a count is an integer or
// its numeric text. None of these fails a record.

#include <QString>

#include <string_view>

#include "core/utils/json/json_fields.h"

namespace lanmere::meeting_fields {

// The value's text form; `fallback` when absent or null.
QString text(const json::JsonFields &fields, std::string_view key, const char *fallback = "");
// The value, or one of its text form, when present.
std::optional<QString> optionalText(const json::JsonFields &fields, std::string_view key);
bool trueOrOne(const json::JsonFields &fields, std::string_view key);
qint64 integer(const json::JsonFields &fields, std::string_view key, qint64 fallback);

} // namespace lanmere::meeting_fields
