#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

#include "features/chat/providers/chat_provider.h"

namespace lanmere {

struct UserChat;

namespace chat_list {

// The kind of a last message from the server's type code: 2 photo, 3 video, 4 voice, 5 file,
// 6 location, 8 sticker, 10 contact, 11 call, any other code text; none for none.
std::optional<MessageContentType> mapMessageContentType(std::optional<std::int64_t> code);

// A row from the server's list; a system preview (type 99) is resolved for `currentUserId`.
ChatItem chatItemFromUserChat(const UserChat &row, const std::optional<QString> &currentUserId);

// The rows with ids seen earlier in the list dropped (the first wins).
QList<ChatItem> withoutRepeatedIds(const QList<ChatItem> &rows);

// Pinned and regular sections, each newest last message first; no time counts as
// 1970-01-01 00:00 local time.
std::pair<QList<ChatItem>, QList<ChatItem>> splitIntoSections(const QList<ChatItem> &rows);

// Whether the sections differ in anything a row shows: length, or position by position id,
// preview, time, unread count, pin, mute, name or avatar.
bool hasListChanges(const QList<ChatItem> &pinned, const QList<ChatItem> &regular,
                    const QList<ChatItem> &newPinned, const QList<ChatItem> &newRegular);

} // namespace chat_list

} // namespace lanmere
