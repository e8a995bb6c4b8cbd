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

// One hit of the keyword search in a chat; the content stays the server's JSON object.
struct SearchMessageItem
{
    QString id;
    std::optional<QString> senderName;
    std::optional<QString> senderAvatar; // absolute media URL, absent rather than empty
    std::int64_t type = 1;
    boost::json::object content;
    Timestamp createdAt = Timestamp::now();

    // The content's "text"; empty when it has none (or none of text kind).
    QString text() const;

    static std::optional<SearchMessageItem> fromJson(const boost::json::value &json);
    static SearchMessageItem read(json::JsonFields &fields);
};

struct SearchMessageResult
{
    QList<SearchMessageItem> list;

    // The whole result, or nothing when any hit or "total" breaks its rule.
    static std::optional<SearchMessageResult> fromJson(const boost::json::value &json);
    static SearchMessageResult read(json::JsonFields &fields);
};

} // namespace lanmere
