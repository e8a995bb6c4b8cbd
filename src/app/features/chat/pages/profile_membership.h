#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/services/api/chat_type.h"

namespace lanmere {

class ChatListNotifier;
class ProviderContainer;
struct JoinChatResult;

// What the group and channel profiles share once the server answered joining, leaving or
// dissolving: the callers have checked that their page still shows.
namespace profile_membership {

// A join the server took: the approval's message (or `approvalText`) when it waits for one,
// else the details are fetched again and the conversation opens. A refusal does nothing.
void joined(ProviderContainer &container, const JoinChatResult &result, const QString &chatId, ChatType type,
            const std::optional<QString> &name, const std::optional<QString> &avatar, const QString &approvalText);

// The chat is gone (dissolved): it leaves the chat list, whose "/hide" answer does not matter,
// and the user lands on the home screen.
void dissolved(ProviderContainer &container, ChatListNotifier &chatList, const QString &chatId);

void goHome(ProviderContainer &container);

// Back from a profile: embedded in the desktop panel, the panel empties; routed, the page
// closes itself through `close`.
void back(ProviderContainer &container, bool embedded, const std::function<void()> &close);

// The mute button, which follows the chat's row in the chat list (the list acts only on a
// chat it holds).
void toggleMute(ProviderContainer &container, ChatListNotifier &chatList, const QString &chatId);

} // namespace profile_membership

} // namespace lanmere
