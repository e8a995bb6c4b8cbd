#pragma once

#include <QString>

#include <optional>

#include "core/utils/timestamp.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

// The line under the preview's title: a private chat's online state or when the peer was
// last seen (else the row's time label), a group's members, a channel's subscribers.
struct ChatPreviewSubtitle
{
    QString text;
    bool online = false; // drawn in green

    static ChatPreviewSubtitle of(const ChatItem &chat, bool online, const std::optional<Timestamp> &lastSeen,
                                  const Timestamp &now);
};

} // namespace lanmere
