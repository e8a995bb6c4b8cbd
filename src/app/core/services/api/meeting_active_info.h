#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string>

namespace lanmere {

// The kinds of group meeting; their wire names are "voice" and "video".
enum class MeetingType { Voice, Video };

QString meetingTypeName(MeetingType type);

// A chat's running group meeting as "/meeting/active" reports it.
struct MeetingActiveInfo
{
    bool hasActive = false; // "has_active": true, or the text "1"
    QString meetingId;      // "" when absent, as are the texts below
    QString title;
    QString hostName;

    // Nothing, with `error` naming the field ("title: expected text"), for a payload that is
    // not an object or holds a field of the wrong kind.
    static std::optional<MeetingActiveInfo> fromJson(const boost::json::value &json, std::string *error = nullptr);

    friend bool operator==(const MeetingActiveInfo &, const MeetingActiveInfo &) = default;
};

// The meeting a creation made.
struct MeetingCreateResult
{
    QString meetingId;
    QString title;

    friend bool operator==(const MeetingCreateResult &, const MeetingCreateResult &) = default;
};

} // namespace lanmere
