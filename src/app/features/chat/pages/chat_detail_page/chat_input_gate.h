#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_type.h"
#include "core/services/api/mute_status.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// What takes the bottom of the conversation when neither selection nor recording does.
enum class InputGateKind { Composer, FriendOnlyNotice, MutedBar, JoinButton, PendingRequestBar };

struct InputGate
{
    InputGateKind kind = InputGateKind::Composer;
    QString text; // the bar's or button's text; empty for the composer

    friend bool operator==(const InputGate &, const InputGate &) = default;
};

enum class DetailsState { Loading, Failed, Loaded };

// Everything the choice reads, as it is at one moment.
struct InputGateSources
{
    ChatType chatType = ChatType::Private;
    DetailsState detailsState = DetailsState::Loading;
    std::optional<Chat> details; // loaded details; none also when loaded as none
    bool hasPeerContact = false;
    QString ownUuid;
    // The mute state; none while it loads, after a failure or when there is none.
    std::optional<MuteStatus> mute;
    Scheduler::TimePoint now;
};

InputGate chooseInputGate(const InputGateSources &sources);

// "您已被禁言", with the whole days, hours or minutes left when the mute has an end; none once
// the end has passed.
std::optional<QString> muteBarText(const MuteStatus &mute, Scheduler::TimePoint now);

// The chat's row in the list, by id.
std::optional<ChatItem> findCurrentChatItem(const QList<ChatItem> &allChats, const QString &chatId);

// The peer of a private chat among the contacts: the first contact (in list order) whose uuid
// or id is one of the details' target user, the row's peer uuid, the row's peer user id and
// the chat id. Groups and channels have none.
std::optional<ContactItem> findPrivateContact(ChatType chatType, const std::optional<Chat> &details,
                                              const std::optional<ChatItem> &row, const QString &chatId,
                                              const QList<ContactItem> &contacts);

} // namespace lanmere
