#pragma once

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One entry of a chat's shared media, links, files or voice messages. The content stays
// the server's JSON object; the getters find a value in whichever layout it has, media
// URLs made absolute. A value of the wrong kind on a getter's way makes it give nothing.
struct ChatMediaItem
{
    QString id;
    std::optional<QString> senderName;
    std::int64_t type = 1;
    boost::json::object content;
    Timestamp createdAt = Timestamp::now();

    // "media" url, its thumbnail, then the content's own url, then its thumbnail.
    std::optional<QString> mediaUrl() const;
    // "media" thumbnail, then the content's own thumbnail, then mediaUrl().
    std::optional<QString> thumbnailUrl() const;
    // "voice" url, then the content's own url.
    std::optional<QString> voiceUrl() const;
    // "file" url, then the content's own url.
    std::optional<QString> fileUrl() const;
    // "file" name, its filename, then the content's own name, then filename; as sent.
    std::optional<QString> fileName() const;
    // The "file" size when there is a "file", else the content's own size.
    std::optional<std::int64_t> fileSize() const;
    // The duration of "voice", else of "media", else the content's own, by which part it has.
    std::optional<std::int64_t> duration() const;
    std::optional<QString> text() const;

    static std::optional<ChatMediaItem> fromJson(const boost::json::value &json);
    static ChatMediaItem read(json::JsonFields &fields);
};

struct ChatMediaResult
{
    QList<ChatMediaItem> list;
    std::int64_t total = 0;

    static std::optional<ChatMediaResult> fromJson(const boost::json::value &json);
    static ChatMediaResult read(json::JsonFields &fields);
};

// How many media, files, links and voice messages a chat holds.
struct ChatMediaCounts
{
    std::int64_t media = 0;
    std::int64_t file = 0;
    std::int64_t link = 0;
    std::int64_t voice = 0;

    static std::optional<ChatMediaCounts> fromJson(const boost::json::value &json);
    static ChatMediaCounts read(json::JsonFields &fields);
};

} // namespace lanmere
