#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_type.h"
#include "core/utils/timestamp.h"
#include "features/chat/providers/message_item.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere::timeline_display {

// The local calendar date of an instant (the process's zone).
QDate localDate(const Timestamp &time);

// The divider above the first message of a day: "今天", "昨天" (the calendar day before, so a
// clock change in between names the right day), "3月7日" within this year, else
// "2023年12月31日".
QString dateDividerText(const QDate &date, const QDate &today);

// Whether `newer` starts a new run of bubbles after `older`: another sender, or 6 or more
// whole minutes later (the difference truncated to whole minutes).
bool isRunBreak(const MessageItem &older, const MessageItem &newer);

// The line that replaces a recalled message.
QString recallText(const MessageItem &message, const QString &currentUserId, ChatType chatType);

// Contact id and uuid to the contact's trimmed name, for contacts whose trimmed name is not
// empty; a later contact wins a shared key.
QHash<QString, QString> contactDisplayNameMap(const QList<ContactItem> &contacts);

// The message with the sender's contact name, when the map has a non-empty one for an
// incoming message's sender; otherwise the message as it is.
MessageItem applyContactDisplayName(MessageItem message, const QHash<QString, QString> &names);

// False only in a group with member protection while the user is not an admin or owner (a
// role of 0 while the details are not loaded).
bool avatarTapEnabled(ChatType chatType, const std::optional<Chat> &details);

// Local 24-hour "HH:mm".
QString clockText(const Timestamp &time);

} // namespace lanmere::timeline_display
