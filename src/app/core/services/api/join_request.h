#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// A request to join a group that waits for an admin's review.
struct JoinRequest
{
    QString id;
    QString nickname;
    std::optional<QString> username;
    std::optional<QString> avatar; // absolute media URL; none for an empty reference
    Timestamp createdAt = Timestamp::now();

    static std::optional<JoinRequest> fromJson(const boost::json::value &json);
    static JoinRequest read(json::JsonFields &fields);

    friend bool operator==(const JoinRequest &, const JoinRequest &) = default;
};

} // namespace lanmere
