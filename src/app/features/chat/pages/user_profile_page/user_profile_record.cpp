/*
 * Turns the server's JSON about a user into changes of the profile state. A full record replaces
 * the profile fields, absent ones included, and ends the loading. A pushed profile frame touches
 * only the fields it carries. Both make the avatar absolute while reading, so applying them is
 * plain copying. A status frame carries just the user id and whether they are online.
 */
#include "features/chat/pages/user_profile_page/user_profile_record.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"

namespace lanmere {

namespace {

using records::qText;

// A frame's value written as text; nothing when absent or null.
std::optional<QString> frameText(const boost::json::object &frame, std::string_view key)
{
    const boost::json::value *value = frame.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return qText(json::textForm(*value));
}

// An avatar made absolute unless it is empty.
std::optional<QString> absoluteAvatar(std::optional<QString> avatar)
{
    // An empty avatar passes through as a value, so a frame can clear the picture with it; an
    // absent one stays absent.
    if (avatar && !avatar->isEmpty())
        return ApiConfig::getMediaUrl(avatar);
    return avatar;
}

// Present includes empty: a bio of "" clears the state's bio, while a missing or null one leaves
// it.
template<typename T>
void putIfPresent(std::optional<T> &field, const std::optional<T> &value)
{
    if (value)
        field = value;
}

} // namespace

std::optional<UserProfileRecord> UserProfileRecord::fromJson(const boost::json::value &json)
{
    json::JsonFields f(json);
    UserProfileRecord record;
    record.id = qText(f.textForm("id"));
    record.username = qText(f.optionalText("username"));
    record.nickname = qText(f.optionalText("nickname"));
    record.bio = qText(f.optionalText("bio"));
    record.avatar = absoluteAvatar(qText(f.optionalText("avatar")));
    record.nicknameColor = qText(f.optionalText("nickname_color"));
    record.premiumType = qText(f.optionalText("premium_type"));
    record.emojiAvatar = qText(f.optionalText("emoji_avatar"));
    // Only the number 1 means online; another number or no status at all reads as offline.
    record.isOnline = f.optionalInteger("status") == 1;
    if (const std::optional<std::string> lastSeen = f.optionalText("last_seen")) {
        // Noted apart from the time itself, so applyTo() can tell a record without the field,
        // which must leave the state's earlier time alone.
        record.hasLastSeen = true;
        record.lastSeen = Timestamp::parseIso8601(*lastSeen);
    }
    return f.finish(std::move(record));
}

// Overwrites without testing for presence, so a field missing from the record empties the one in
// the state. Only lastSeen is spared.
void UserProfileRecord::applyTo(UserProfileState &state) const
{
    state.username = username;
    state.nickname = nickname;
    state.bio = bio;
    state.avatar = avatar;
    state.nicknameColor = nicknameColor;
    state.premiumType = premiumType;
    state.emojiAvatar = emojiAvatar;
    state.loadedUserId = id;
    state.isOnline = isOnline;
    if (hasLastSeen)
        state.lastSeen = lastSeen;
    state.isLoading = false;
}

std::optional<UserStatusFrame> UserStatusFrame::read(const boost::json::object &frame)
{
    const std::optional<QString> userId = frameText(frame, "user_id");
    const boost::json::value *online = frame.if_contains("is_online");
    // A missing or null is_online is accepted and means offline, but another type, such as the
    // number 1, rejects the whole frame.
    if (!userId || (online && !online->is_null() && !online->is_bool()))
        return std::nullopt;
    return UserStatusFrame{*userId, online && online->is_bool() && online->get_bool()};
}

std::optional<UserProfileFrame> UserProfileFrame::read(const boost::json::object &frame)
{
    const std::optional<QString> userId = frameText(frame, "user_id");
    if (!userId)
        return std::nullopt;
    UserProfileFrame read;
    read.userId = *userId;
    read.nickname = frameText(frame, "nickname");
    // "name" steps in only when nickname is missing or null. An empty nickname counts as given,
    // and applyTo() then skips it.
    if (!read.nickname)
        read.nickname = frameText(frame, "name");
    read.username = frameText(frame, "username");
    read.bio = frameText(frame, "bio");
    read.avatar = absoluteAvatar(frameText(frame, "avatar"));
    read.nicknameColor = frameText(frame, "nickname_color");
    read.premiumType = frameText(frame, "premium_type");
    read.emojiAvatar = frameText(frame, "emoji_avatar");
    return read;
}

void UserProfileFrame::applyTo(UserProfileState &state) const
{
    // Stricter than the fields below: an empty nickname does not erase the one in the state.
    if (nickname && !nickname->isEmpty())
        state.nickname = nickname;
    putIfPresent(state.username, username);
    putIfPresent(state.bio, bio);
    putIfPresent(state.avatar, avatar);
    putIfPresent(state.nicknameColor, nicknameColor);
    putIfPresent(state.premiumType, premiumType);
    putIfPresent(state.emojiAvatar, emojiAvatar);
}

} // namespace lanmere
