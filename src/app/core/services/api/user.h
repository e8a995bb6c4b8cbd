#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// The server's profile of one account: the signed-in user of the session and the user that
// login, registration and profile replies carry. toJson() is also the stored form of the
// signed-in user, so fromJson(toJson()) gives the same values back.
struct User
{
    QString id;
    QString uuid; // the public user id that sender and member ids refer to
    QString username;
    QString nickname;
    std::optional<QString> phone;
    std::optional<QString> avatar; // absolute media URL; an empty text stays empty
    std::optional<QString> bio;
    std::int64_t status = 1; // kept and written back, never interpreted
    std::optional<Timestamp> lastSeen;
    Timestamp createdAt = Timestamp::now();
    std::optional<QString> emojiAvatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;

    // The whole record, or nothing when a field has the wrong kind or a time is malformed.
    static std::optional<User> fromJson(const boost::json::value &json);
    static User read(json::JsonFields &fields);
    // All thirteen keys, absent values as null, times as local ISO-8601 without a zone.
    boost::json::object toJson() const;

    friend bool operator==(const User &, const User &) = default;
};

} // namespace lanmere
