#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One group announcement.
struct AnnouncementItem
{
    std::int64_t id = 0;
    QString content;
    std::optional<QString> authorName;
    std::optional<QString> authorAvatar; // absolute media URL; none for an empty reference
    Timestamp createdAt = Timestamp::now();

    static std::optional<AnnouncementItem> fromJson(const boost::json::value &json);
    static AnnouncementItem read(json::JsonFields &fields);

    friend bool operator==(const AnnouncementItem &, const AnnouncementItem &) = default;
};

// One page of a chat's announcements.
struct AnnouncementListResult
{
    QList<AnnouncementItem> list;
    std::int64_t total = 0;

    static std::optional<AnnouncementListResult> fromJson(const boost::json::value &json);
    static AnnouncementListResult read(json::JsonFields &fields);
};

} // namespace lanmere
