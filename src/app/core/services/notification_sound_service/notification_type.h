#pragma once

namespace lanmere {

// The kind of event that notifies: three message kinds (a private, group or channel chat, in
// that order) and three moment kinds.
enum class NotificationType {
    privateMessage,
    groupMessage,
    channelMessage,
    momentLike,
    momentComment,
    momentReply,
};

inline bool isMomentNotification(NotificationType type)
{
    return type == NotificationType::momentLike || type == NotificationType::momentComment
        || type == NotificationType::momentReply;
}

} // namespace lanmere
