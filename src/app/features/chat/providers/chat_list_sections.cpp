/*
 * Turns the server's chat rows into list rows, drops repeats, sorts them into pinned and regular
 * sections, and tells whether new sections differ from old ones. The functions keep no state
 * between calls and return new values, leaving their input as it was. Their results fit together:
 * converted rows can be filtered, then split, and the two sections compared with those on show.
 */
#include "features/chat/providers/chat_list_sections.h"

#include <QSet>

#include <algorithm>

#include "core/services/api/chat_type.h"
#include "core/services/api/user_chat.h"
#include "features/chat/utils/system_message_text.h"

namespace lanmere::chat_list {

namespace {

// Compared with the raw code, because mapMessageContentType turns 99 into Text like any other
// unlisted code.
constexpr std::int64_t kSystemMessageType = 99;

void sortNewestFirst(QList<ChatItem> &rows)
{
    // Read per sort: the local zone may change while the client runs.
    const Timestamp noTime = Timestamp::fromLocal(CivilTime{1970, 1, 1, 0, 0, 0, 0}).value_or(Timestamp());
    const auto sortTime = [&](const ChatItem &item) {
        return normalizeChatListTime(item.lastMessageTime).value_or(noTime);
    };
    // A stable sort keeps rows with equal times in their incoming order, including those without a
    // time, so they do not swap places between refreshes.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ChatItem &a, const ChatItem &b) { return sortTime(a) > sortTime(b); });
}

bool rowChanged(const ChatItem &a, const ChatItem &b)
{
    // Only the fields named here count as a change; a new field that should trigger an update has
    // to be added.
    return a.id != b.id || a.lastMessage != b.lastMessage || a.lastMessageTime != b.lastMessageTime
           || a.unreadCount != b.unreadCount || a.isPinned != b.isPinned || a.isMuted != b.isMuted
           || a.name != b.name || a.avatar != b.avatar;
}

bool sectionChanged(const QList<ChatItem> &current, const QList<ChatItem> &next)
{
    // Equal lengths keep next.at(i) in range below.
    if (current.size() != next.size())
        return true;
    for (qsizetype i = 0; i < current.size(); ++i) {
        // Rows are compared by position, so two rows that merely swapped places count as a change.
        if (rowChanged(current.at(i), next.at(i)))
            return true;
    }
    return false;
}

} // namespace

std::optional<MessageContentType> mapMessageContentType(std::optional<std::int64_t> code)
{
    // No code means there is no kind at all, which differs from an unlisted code: 1 gives Text,
    // none gives none.
    if (!code)
        return std::nullopt;
    switch (*code) {
    case 2:
        return MessageContentType::Photo;
    case 3:
        return MessageContentType::Video;
    case 4:
        return MessageContentType::Voice;
    case 5:
        return MessageContentType::File;
    case 6:
        return MessageContentType::Location;
    case 8:
        return MessageContentType::Sticker;
    case 10:
        return MessageContentType::Contact;
    case 11:
        return MessageContentType::Call;
    default:
        return MessageContentType::Text;
    }
}

ChatItem chatItemFromUserChat(const UserChat &row, const std::optional<QString> &currentUserId)
{
    ChatItem item;
    item.id = row.chatId;
    item.name = row.name.value_or(QStringLiteral("未知"));
    item.avatar = row.avatar;
    // The resolved text is wrapped so that both branches are optional strings. A system message
    // without text is resolved from an empty string, while an ordinary one stays without a
    // preview.
    item.lastMessage = row.lastMsgType == kSystemMessageType
                           ? std::optional(resolveSystemMessageText(row.lastMsgText.value_or(QString()), currentUserId))
                           : row.lastMsgText;
    item.lastMessageTime = normalizeChatListTime(row.lastMsgTime);
    item.lastMessageType = mapMessageContentType(row.lastMsgType);
    item.lastMessageSender = row.lastMsgSender;
    item.lastMessageSeq = row.lastMsgSeq;
    item.unreadCount = row.unreadCount;
    item.isPinned = row.isPinned;
    item.isMuted = row.isMuted;
    item.pendingRequestCount = row.pendingRequestCount.value_or(0);
    // Either source is enough: a count of 3 sets it, and so does the flag when the count is
    // missing and therefore 0.
    item.hasPendingRequest = item.pendingRequestCount >= 1 || row.pendingRequest.value_or(false);
    // The cast keeps the number, so ChatItemType and the wire chat type must number their kinds
    // alike.
    item.type = ChatItemType(chatTypeFromWire(row.type.value_or(0)));
    // The moment of conversion, not a creation time from the server, so two conversions of one row
    // differ here.
    item.createdAt = Timestamp::now();
    item.peerUserId = row.targetId;
    item.peerUuid = row.targetUuid;
    item.storedMemberCount = row.memberCount;
    item.emojiAvatar = row.emojiAvatar;
    item.nicknameColor = row.nicknameColor;
    item.premiumType = row.premiumType;
    return item;
}

QList<ChatItem> withoutRepeatedIds(const QList<ChatItem> &rows)
{
    QList<ChatItem> kept;
    kept.reserve(rows.size());
    QSet<QString> seen;
    for (const ChatItem &row : rows) {
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        kept.append(row);
    }
    return kept;
}

std::pair<QList<ChatItem>, QList<ChatItem>> splitIntoSections(const QList<ChatItem> &rows)
{
    QList<ChatItem> pinned;
    QList<ChatItem> regular;
    for (const ChatItem &row : rows)
        (row.isPinned ? pinned : regular).append(row);
    sortNewestFirst(pinned);
    sortNewestFirst(regular);
    return {std::move(pinned), std::move(regular)};
}

bool hasListChanges(const QList<ChatItem> &pinned, const QList<ChatItem> &regular,
                    const QList<ChatItem> &newPinned, const QList<ChatItem> &newRegular)
{
    return sectionChanged(pinned, newPinned) || sectionChanged(regular, newRegular);
}

} // namespace lanmere::chat_list
