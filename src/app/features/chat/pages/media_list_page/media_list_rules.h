#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace lanmere::media_list {

// The four kinds a conversation's shared items are listed by; any other kind sent to the
// server is drawn as the grid.
enum class Form { Grid, Links, Files, Voice };
Form formOf(const QString &type);

// Whole minutes, ":", two-digit seconds; minutes never roll over into hours ("62:05").
QString durationText(std::int64_t seconds);

// The icon of a shared file by its extension (the text after the last ".", or the whole name
// without one, in any case); the generic file for no name or an unknown extension.
QString fileIcon(const std::optional<QString> &fileName);

// The empty state's icon of a kind.
QString emptyIcon(const QString &type);

// Every web address in `text`, in order: "http://" or "https://" in lower case, up to the next
// white space, trailing punctuation kept.
QStringList extractUrls(const QString &text);

} // namespace lanmere::media_list
