#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One comment under a moment. Keys the client does not know are ignored.
struct Comment
{
    QString id;
    QString userId;
    QString userName;
    std::optional<QString> userAvatar; // absolute media URL, or empty, or absent
    QString content;
    int likeCount = 0;
    Timestamp createdAt = Timestamp::now();

    static std::optional<Comment> fromJson(const boost::json::value &json);
    static Comment read(json::JsonFields &fields);

    // As a moment's age, but from a week on the month and day at once.
    QString timeAgo() const;

    friend bool operator==(const Comment &, const Comment &) = default;
};

} // namespace lanmere
