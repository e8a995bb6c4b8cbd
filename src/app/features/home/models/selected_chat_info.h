#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "core/services/api/chat_type.h"

namespace lanmere {

// Title, picture and kind of the conversation open in the desktop shell, so its header can be
// drawn before anything has loaded. Held behind a shared pointer and compared by object: a new
// record is a change even with equal fields, so it deliberately has no operator==.
struct SelectedChatInfo
{
    QString id;
    QString chatName;
    std::optional<QString> chatAvatar;
    ChatType chatType = ChatType::Private;
};

using SelectedChatInfoRef = std::shared_ptr<const SelectedChatInfo>;

} // namespace lanmere
