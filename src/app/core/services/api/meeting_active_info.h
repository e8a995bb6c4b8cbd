#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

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

    // Lenient inside (a value of another kind is taken as its text); nothing only for a
    // payload that is not an object.
    static std::optional<MeetingActiveInfo> fromJson(const boost::json::value &json);

    friend bool operator==(const MeetingActiveInfo &, const MeetingActiveInfo &) = default;
};

} // namespace lanmere
