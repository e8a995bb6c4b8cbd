/*
 * Decides from plain values what stands at the bottom of a conversation, and looks up the chat's
 * row and the private peer. chooseInputGate settles private chats by contact alone, and for groups
 * and channels separates members from outsiders. Members, and chats still loading, pass through
 * muteStatusGate, where chat-wide limits come before the user's own mute. A default InputGate
 * means the composer, so returning {} lets the user write.
 */
#include "features/chat/pages/chat_detail_page/chat_input_gate.h"

#include <QStringList>

namespace lanmere {

namespace {

constexpr std::int64_t kAdminRole = 2;

InputGate mutedBar(QString text)
{
    return {InputGateKind::MutedBar, std::move(text)};
}

InputGate muteStatusGate(const InputGateSources &sources)
{
    if (sources.ownUuid.isEmpty())
        return {};
    if (sources.detailsState == DetailsState::Loaded && sources.details) {
        const std::int64_t role = sources.details->myRole;
        // A channel shuts out every role below 2, while a group does so only when its details deny
        // sending. Until the details are loaded neither rule applies and only the personal mute
        // counts.
        if (sources.chatType == ChatType::Channel && role < kAdminRole)
            return mutedBar(QStringLiteral("仅管理员可发布内容"));
        if (sources.chatType == ChatType::Group && !sources.details->canSendMessage && role < kAdminRole)
            return mutedBar(QStringLiteral("全员禁言中"));
    }
    if (!sources.mute || !sources.mute->isMuted)
        return {};
    // No text means the mute's end has passed, so the composer returns even though isMuted is
    // still set.
    if (std::optional<QString> text = muteBarText(*sources.mute, sources.now))
        return mutedBar(*text);
    return {};
}

InputGate joinButton(ChatType chatType)
{
    return {InputGateKind::JoinButton,
            chatType == ChatType::Channel ? QStringLiteral("加入频道") : QStringLiteral("加入群组")};
}

} // namespace

std::optional<QString> muteBarText(const MuteStatus &mute, Scheduler::TimePoint now)
{
    if (!mute.muteEndTime)
        return QStringLiteral("您已被禁言");
    const auto left = mute.muteEndTime->toSchedulerTime() - now;
    if (left < Scheduler::TimePoint::duration::zero())
        return std::nullopt;
    using namespace std::chrono;
    QString rest;
    // Only the largest whole unit is shown, rounded down: 49 hours left give 49 / 24 = "2 天", 90
    // minutes give "1 小时" and 45 seconds give "0 分钟".
    if (const auto days = duration_cast<hours>(left).count() / 24; days >= 1)
        rest = QString::number(days) + QStringLiteral(" 天");
    else if (const auto wholeHours = duration_cast<hours>(left).count(); wholeHours >= 1)
        rest = QString::number(wholeHours) + QStringLiteral(" 小时");
    else
        rest = QString::number(duration_cast<minutes>(left).count()) + QStringLiteral(" 分钟");
    return QStringLiteral("您已被禁言，剩余 ") + rest;
}

InputGate chooseInputGate(const InputGateSources &sources)
{
    if (sources.chatType == ChatType::Private) {
        if (!sources.hasPeerContact)
            return {InputGateKind::FriendOnlyNotice, QStringLiteral("成为好友后才能发送消息")};
        return {};
    }
    switch (sources.detailsState) {
    // While loading the user is treated as a member, so the join button does not appear before the
    // role is known.
    case DetailsState::Loading:
        return muteStatusGate(sources);
    case DetailsState::Failed:
        return joinButton(sources.chatType);
    case DetailsState::Loaded:
        break;
    }
    // Role 0 is treated as not being in the chat. It goes on to the pending test, and details
    // loaded as none end at the join button.
    if (sources.details && sources.details->myRole != 0)
        return muteStatusGate(sources);
    if (sources.details && sources.details->pendingRequest)
        return {InputGateKind::PendingRequestBar, QStringLiteral("已提交申请，等待审批")};
    return joinButton(sources.chatType);
}

std::optional<ChatItem> findCurrentChatItem(const QList<ChatItem> &allChats, const QString &chatId)
{
    for (const ChatItem &item : allChats) {
        if (item.id == chatId)
            return item;
    }
    return std::nullopt;
}

std::optional<ContactItem> findPrivateContact(ChatType chatType, const std::optional<Chat> &details,
                                              const std::optional<ChatItem> &row, const QString &chatId,
                                              const QList<ContactItem> &contacts)
{
    if (chatType != ChatType::Private)
        return std::nullopt;
    QStringList candidates;
    // Empty ids are left out, otherwise a contact with an empty uuid or id would match.
    const auto add = [&candidates](const std::optional<QString> &id) {
        if (id && !id->isEmpty())
            candidates.append(*id);
    };
    add(details ? details->targetUserId : std::nullopt);
    add(row ? row->peerUuid : std::nullopt);
    add(row ? row->peerUserId : std::nullopt);
    add(chatId);
    // The contacts' order decides, not the candidates': an earlier contact matching the chat id
    // wins over a later one matching the target user.
    for (const ContactItem &contact : contacts) {
        if ((contact.uuid && candidates.contains(*contact.uuid)) || candidates.contains(contact.id))
            return contact;
    }
    return std::nullopt;
}

} // namespace lanmere
