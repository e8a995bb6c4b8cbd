/*
 * Pure functions that turn one ChatHeaderSources snapshot into what the conversation's top bar
 * shows. Nothing is stored here, so a changed source shows only after another call. Identity
 * values are looked up source by source, the contact's before the details', the row's and the
 * page's own, while the title has a stricter lookup that skips blanks. The subtitle puts typists
 * above the details' state, and the back badge is summed first and shortened to text in a second
 * step.
 */
#include "features/chat/pages/chat_detail_page/chat_header_rules.h"

#include <initializer_list>

namespace lanmere {

namespace {

constexpr std::int64_t kTenThousand = 10000;

// The first present value, else empty.
QString firstPresent(std::initializer_list<std::optional<QString>> values)
{
    // Present does not mean non-empty: an optional holding an empty string ends the search and
    // hides the later sources.
    for (const std::optional<QString> &value : values) {
        if (value)
            return *value;
    }
    return {};
}

// Folds "no record" into "no value", so a missing contact, details or row simply falls through in
// firstPresent. The field must itself be optional for both branches to share a type; the contact's
// id is therefore wrapped by the caller instead.
template<typename T, typename Field>
std::optional<QString> fieldOf(const std::optional<T> &record, Field field)
{
    return record ? (*record).*field : std::nullopt;
}

} // namespace

DetailsState detailsStateOf(const FetchedValue<std::optional<Chat>> &details)
{
    // Failure is asked first, so a holder reporting both failed and loading counts as failed.
    if (details.isFailed())
        return DetailsState::Failed;
    return details.isLoading() ? DetailsState::Loading : DetailsState::Loaded;
}

QString resolveChatDisplayName(const ChatHeaderSources &sources)
{
    // The order of appending is the priority. With a contact name of two spaces and a details name
    // "Ann ", the first trims to nothing and is skipped, and the title becomes "Ann".
    QList<std::optional<QString>> candidates;
    if (sources.chatType == ChatType::Private && sources.contact)
        candidates.append(sources.contact->name);
    candidates.append(fieldOf(sources.details, &Chat::name));
    if (sources.row)
        candidates.append(sources.row->name);
    candidates.append(sources.pageName);
    for (const std::optional<QString> &candidate : std::as_const(candidates)) {
        const QString trimmed = candidate ? candidate->trimmed() : QString();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("聊天");
}

ChatHeaderIdentity headerIdentity(const ChatHeaderSources &sources)
{
    const std::optional<ContactItem> &contact = sources.contact;
    const std::optional<Chat> &details = sources.details;
    const std::optional<ChatItem> &row = sources.row;
    ChatHeaderIdentity identity;
    identity.title = resolveChatDisplayName(sources);
    // The contact leads here without a check of the chat type, so a group or channel snapshot must
    // carry none; findPrivateContact returns none for them.
    identity.avatar = firstPresent({fieldOf(contact, &ContactItem::avatar), fieldOf(details, &Chat::avatar),
                                    fieldOf(row, &ChatItem::avatar), sources.pageAvatar});
    // A contact has an id even without a uuid, so the details and the row matter only when there
    // is no contact. The chat id closes the list and is always present.
    if (sources.chatType == ChatType::Private) {
        identity.avatarId = firstPresent({fieldOf(contact, &ContactItem::uuid),
                                          contact ? std::optional<QString>(contact->id) : std::nullopt,
                                          fieldOf(details, &Chat::targetUserId), fieldOf(row, &ChatItem::peerUuid),
                                          fieldOf(row, &ChatItem::peerUserId), sources.chatId});
    } else {
        identity.avatarId = sources.chatId;
    }
    identity.premiumType = firstPresent({fieldOf(contact, &ContactItem::premiumType),
                                         fieldOf(details, &Chat::premiumType), fieldOf(row, &ChatItem::premiumType)});
    identity.nicknameColor = firstPresent({fieldOf(contact, &ContactItem::nicknameColor),
                                           fieldOf(details, &Chat::nicknameColor),
                                           fieldOf(row, &ChatItem::nicknameColor)});
    identity.emojiStatus = firstPresent({fieldOf(contact, &ContactItem::emojiAvatar),
                                         fieldOf(details, &Chat::emojiAvatar), fieldOf(row, &ChatItem::emojiAvatar)});
    return identity;
}

QString subscriberCountText(std::int64_t members)
{
    // The cast to double keeps the fraction: 10000 gives "1.0万订阅者" and 25600 gives 2.56, shown as
    // "2.6万订阅者".
    if (members < kTenThousand)
        return QString::number(members) + QStringLiteral(" 订阅者");
    return QString::number(double(members) / double(kTenThousand), 'f', 1) + QStringLiteral("万订阅者");
}

ChatHeaderSubtitle headerSubtitle(ChatType chatType, DetailsState detailsState, const std::optional<Chat> &details,
                                  const QStringList &typingNames)
{
    // Typing is tested before the details' state, so it shows even while the details load or after
    // they failed.
    if (!typingNames.isEmpty()) {
        const QString text = chatType == ChatType::Private ? QStringLiteral("对方正在输入...")
                                                           : typingNames.constLast() + QStringLiteral(" 正在输入...");
        return {text, {}, true};
    }
    if (detailsState == DetailsState::Failed)
        return {};
    if (detailsState == DetailsState::Loading)
        return {chatType == ChatType::Private ? QStringLiteral("...") : QStringLiteral("加载中..."), {}, false};
    switch (chatType) {
    case ChatType::Private:
        // A private chat whose details loaded as none reads as offline, while a group or channel
        // in that state shows an empty line.
        if (details && details->onlineCount >= 1)
            return {{}, QStringLiteral("在线"), false};
        return {QStringLiteral("离线"), {}, false};
    case ChatType::Group: {
        if (!details)
            return {};
        ChatHeaderSubtitle line{QString::number(details->memberCount) + QStringLiteral(" 位成员"), {}, false};
        // The separator goes into the plain text and only the count into the highlight: 12 members
        // with 3 online give "12 位成员，" followed by "3 位在线" in the online colour.
        if (details->onlineCount > 0) {
            line.text += QStringLiteral("，");
            line.highlight = QString::number(details->onlineCount) + QStringLiteral(" 位在线");
        }
        return line;
    }
    case ChatType::Channel:
        if (!details)
            return {};
        return {subscriberCountText(details->memberCount), {}, false};
    }
    return {};
}

std::optional<QString> privatePeerId(const std::optional<Chat> &details, const std::optional<ChatItem> &row)
{
    // The row's peer user id comes before its peer uuid here, the reverse of the avatar id's order
    // in headerIdentity, and empty ids are passed over.
    for (const std::optional<QString> &id : {fieldOf(details, &Chat::targetUserId), fieldOf(row, &ChatItem::peerUserId),
                                             fieldOf(row, &ChatItem::peerUuid)}) {
        if (id && !id->isEmpty())
            return id;
    }
    return std::nullopt;
}

std::int64_t backBadgeTotal(const QList<ChatItem> &chats, const QString &chatId)
{
    std::int64_t total = 0;
    for (const ChatItem &chat : chats) {
        // Skipping rows below 1 keeps a negative count from lowering the sum: other chats with 3,
        // -1 and 5 unread give 8, whatever the open chat has.
        if (chat.id != chatId && chat.unreadCount >= 1)
            total += chat.unreadCount;
    }
    return total;
}

QString backBadgeText(std::int64_t total)
{
    if (total <= 0)
        return {};
    return total >= 100 ? QStringLiteral("99+") : QString::number(total);
}

} // namespace lanmere
