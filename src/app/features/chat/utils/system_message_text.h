#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The sentence a system message shows in the conversation and as the chat-list preview,
// from its JSON body; `myUserId` is the signed-in user. An empty body gives "[系统消息]";
// a body that does not read, or of a kind not known here, is shown as it is.
QString resolveSystemMessageText(const QString &content, const std::optional<QString> &myUserId);

} // namespace lanmere
