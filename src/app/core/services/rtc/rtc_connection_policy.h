#pragma once

#include <QString>

namespace lanmere {

struct RtcPresence
{
    bool audioAvailable = false;
    bool userEntered = false;
    bool videoAvailable = false;
};

// Whether a remote party counts as present in the room: never without a user id; entering
// or audio is enough, else its video decides.
inline bool shouldMarkRtcConnected(const QString &rtcUserId, RtcPresence presence)
{
    if (rtcUserId.trimmed().isEmpty())
        return false;
    return presence.userEntered || presence.audioAvailable || presence.videoAvailable;
}

} // namespace lanmere
