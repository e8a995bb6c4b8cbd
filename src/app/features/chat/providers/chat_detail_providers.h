#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <tuple>
#include <utility>

#include "core/services/api/chat.h"
#include "core/services/api/chat_member.h"
#include "core/services/api/mute_status.h"
#include "core/state/fetched_value.h"
#include "core/state/provider.h"

namespace lanmere {

// A member search: the chat and the typed keyword.
struct ChatMemberSearchKey
{
    QString chatId;
    QString keyword;

    friend bool operator<(const ChatMemberSearchKey &a, const ChatMemberSearchKey &b)
    {
        return std::tie(a.chatId, a.keyword) < std::tie(b.chatId, b.keyword);
    }
};

// Per-chat values fetched from the chat service when first watched and again after an
// invalidation or a change of the signed-in user. A refused request gives nothing (or no
// members); without a signed-in user they give that at once, without a request. A request
// that got no usable answer (no connection, a time-out, an unreadable reply) leaves the value
// failed with the client's message, until retry() or an invalidation; its state() is then
// absent (or awaiting value() gives nothing), as for a refusal.

// The chat's details; kept 60 s after its last watcher left.
extern const ProviderFamily<FetchedValue<std::optional<Chat>>, QString> chatDetailProvider;
extern const ProviderFamily<FetchedValue<QList<ChatMember>>, QString> chatMembersProvider;
// Keyed by (chat id, user id).
extern const ProviderFamily<FetchedValue<std::optional<MuteStatus>>, std::pair<QString, QString>> myMuteStatusProvider;
extern const ProviderFamily<FetchedValue<QList<ChatMember>>, ChatMemberSearchKey> chatMemberSearchProvider;

} // namespace lanmere
