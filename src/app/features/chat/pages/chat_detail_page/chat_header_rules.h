#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_type.h"
#include "core/state/fetched_value.h"
#include "features/chat/pages/chat_detail_page/chat_input_gate.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// What the conversation's top bar is derived from, as it is at one moment.
struct ChatHeaderSources
{
    ChatType chatType = ChatType::Private;
    QString chatId;
    QString pageName;
    std::optional<QString> pageAvatar;
    DetailsState detailsState = DetailsState::Loading;
    std::optional<Chat> details; // loaded details; none also when loaded as none
    std::optional<ChatItem> row;
    std::optional<ContactItem> contact; // a private chat's peer among the contacts
};

// The loading, failed or loaded state of a chat's details holder.
DetailsState detailsStateOf(const FetchedValue<std::optional<Chat>> &details);

// The bar's identity values: the title (first non-blank source, trimmed, else "聊天"), the
// avatar and the avatar id (first present), and the tier, nickname colour and emoji status
// (the contact's, the details', the row's: first present). Empty where none is present.
struct ChatHeaderIdentity
{
    QString title;
    QString avatar;
    QString avatarId;
    QString premiumType;
    QString nicknameColor;
    QString emojiStatus;

    friend bool operator==(const ChatHeaderIdentity &, const ChatHeaderIdentity &) = default;
};

QString resolveChatDisplayName(const ChatHeaderSources &sources);
ChatHeaderIdentity headerIdentity(const ChatHeaderSources &sources);

// The line under the title: `text`, then `highlight` in the online colour; `typing` shows
// both as someone typing. Empty when the line shows nothing.
struct ChatHeaderSubtitle
{
    QString text;
    QString highlight;
    bool typing = false;

    friend bool operator==(const ChatHeaderSubtitle &, const ChatHeaderSubtitle &) = default;
};

// The typists first (the most recent last in `typingNames`), else the chat type's table over
// the details' state.
ChatHeaderSubtitle headerSubtitle(ChatType chatType, DetailsState detailsState, const std::optional<Chat> &details,
                                  const QStringList &typingNames);
// "9999 订阅者"; from 10,000 on in units of ten thousand with one decimal: "1.2万订阅者".
QString subscriberCountText(std::int64_t members);

// The other user of a private chat: the details' target user, else the row's peer user id,
// else its peer uuid (the first that is not empty); none when nobody is known yet.
std::optional<QString> privatePeerId(const std::optional<Chat> &details, const std::optional<ChatItem> &row);

// The unread messages of every other chat; a row below 1 counts nothing.
std::int64_t backBadgeTotal(const QList<ChatItem> &chats, const QString &chatId);
// Empty for none, "99+" from 100 on.
QString backBadgeText(std::int64_t total);

} // namespace lanmere
