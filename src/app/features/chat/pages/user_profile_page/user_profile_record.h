#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"
#include "features/chat/pages/user_profile_page/user_profile_state.h"

namespace lanmere {

// The profile "/user/<id>" answers with, read strictly: a field of the wrong kind fails the
// whole reply, which the page then treats as a failed load.
struct UserProfileRecord
{
    QString id; // as text, whatever its kind on the wire
    std::optional<QString> username;
    std::optional<QString> nickname;
    std::optional<QString> bio;
    std::optional<QString> avatar; // absolute; an empty text stays empty
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    std::optional<QString> emojiAvatar;
    bool isOnline = false; // "status" is 1
    bool hasLastSeen = false;
    std::optional<Timestamp> lastSeen; // absent when it does not read as a time

    static std::optional<UserProfileRecord> fromJson(const boost::json::value &json);

    // The state with this profile applied and the loading ended.
    void applyTo(UserProfileState &state) const;
};

// A "user_status" frame: whose presence it reports and whether they are online. Nothing for
// a frame without a "user_id" or with an "is_online" that is not a boolean.
struct UserStatusFrame
{
    QString userId;
    bool isOnline = false;

    static std::optional<UserStatusFrame> read(const boost::json::object &frame);
};

// A "user_profile" frame, written into a state: only the keys it carries change a field, and
// an empty nickname never replaces one. Nothing for a frame without a "user_id".
struct UserProfileFrame
{
    QString userId;
    std::optional<QString> nickname; // "nickname", else "name"
    std::optional<QString> username;
    std::optional<QString> bio;
    std::optional<QString> avatar; // absolute; an empty text clears the avatar
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    std::optional<QString> emojiAvatar;

    static std::optional<UserProfileFrame> read(const boost::json::object &frame);
    void applyTo(UserProfileState &state) const;
};

} // namespace lanmere
