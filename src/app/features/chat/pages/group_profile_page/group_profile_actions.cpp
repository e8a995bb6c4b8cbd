// The group profile's own actions: back, mute, what it opens, joining, leaving and dissolving.

#include <QClipboard>
#include <QGuiApplication>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/group_profile_page/group_profile_view_model.h"
#include "features/chat/pages/media_list_page/media_list_page_opener.h"
#include "features/chat/pages/profile_membership.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/utils/group_failure_text.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

AppSnackBar &GroupProfileViewModel::bars() const
{
    // Dereferences the container without a test, as the other helpers down to goHome also do,
    // directly or through this one. The invokable actions therefore check container() before they
    // reach them.
    return *container()->read(appSnackBarProvider);
}

void GroupProfileViewModel::showFailure(const QString &text)
{
    bars().plain(text, AppSnackBar::kPlainShownFor, QColor::fromRgba(AppSnackBar::kFailureColour));
}

void GroupProfileViewModel::showSuccess(const QString &text)
{
    bars().plainSuccess(text);
}

void GroupProfileViewModel::reloadMembers()
{
    // Invalidates the same provider and key that m_memberList follows, so the fresh list comes
    // back through onMembersChanged and nothing is returned here.
    container()->invalidate(chatMembersProvider(m_groupId));
}

void GroupProfileViewModel::reloadDetails()
{
    // The answer arrives in onDetailsChanged. Until then m_cachedChat keeps the page filled, so a
    // reload doesn't blank the header or the role gate.
    container()->invalidate(chatDetailProvider(m_groupId));
}

void GroupProfileViewModel::goHome()
{
    profile_membership::goHome(*container());
}

void GroupProfileViewModel::back()
{
    if (container())
        profile_membership::back(*container(), embedded(), [this] { close(); });
}

void GroupProfileViewModel::toggleMute()
{
    // No mute flag is kept in this class: isMuted reads the group's row from the chat list, and
    // that list's feed emits changed.
    if (container())
        profile_membership::toggleMute(*container(), *m_chatList.get(), m_groupId);
}

void GroupProfileViewModel::searchMessages()
{
    // The route is started and not awaited because nothing here needs its result. showJoinRequests
    // uses run instead, since it has to act when its page returns.
    if (container())
        startDetached(openSearchMessagesPage(*container()->read(appRouterProvider), m_groupId, headerName()));
}

void GroupProfileViewModel::openAnnouncements()
{
    if (container())
        startDetached(createPageRoute(*container()->read(appRouterProvider), QStringLiteral("GroupAnnouncementsPage"),
                                      {{QStringLiteral("chatId"), m_groupId}}));
}

void GroupProfileViewModel::copyHandle()
{
    // handle() is empty until a chat with a username is loaded. The clipboard then keeps its
    // content and no bar claims a copy.
    if (!container() || handle().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(handle());
    bars().plain(QStringLiteral("群组号已复制"), AppSnackBar::kCopiedShownFor);
}

void GroupProfileViewModel::showMediaList(const QString &title, const QString &type)
{
    if (container())
        startDetached(openMediaListPage(*container()->read(appRouterProvider), m_groupId, title, type));
}

void GroupProfileViewModel::showGroupQrCode()
{
    if (!container())
        return;
    // Must stay ahead of the lines below: qrRowShown proves that m_chat and its inviteLink hold
    // values, and both are dereferenced without another test.
    if (!qrRowShown()) {
        bars().plain(QStringLiteral("群二维码暂不可用"), AppSnackBar::kCopiedShownFor);
        return;
    }
    // Here the loaded chat's name comes first and the page's input second, the reverse of the
    // header. A missing or empty loaded name falls back to headerName, which ends at "群组".
    const QString chatName = m_chat->name && !m_chat->name->isEmpty() ? *m_chat->name : headerName();
    const std::optional<QString> chatAvatar = m_chat->avatar ? m_chat->avatar : m_avatar;
    startDetached(createPageRoute(*container()->read(appRouterProvider), QStringLiteral("GroupQrCodePage"),
                                  {{QStringLiteral("name"), chatName},
                                   {QStringLiteral("avatar"), chatAvatar ? QVariant(*chatAvatar) : QVariant()},
                                   {QStringLiteral("memberCount"), int(m_chat->memberCount)},
                                   {QStringLiteral("inviteCode"), m_chat->inviteLink->trimmed()}}));
}

void GroupProfileViewModel::tapMember(const QString &userId)
{
    // Looks only among the rows now in the model, so a tap on a member who has just dropped out of
    // the list does nothing.
    const std::optional<ChatMember> member = memberById(userId);
    if (!container() || !member)
        return;
    if (!m_gate.memberActions) {
        openProfile(*member);
        return;
    }
    // Keeps a copy rather than a row index, so the sheet still means the same person if the list
    // reloads beneath it. sheetChanged goes out before the request, so the title and items are
    // already current when the sheet opens.
    m_sheetMember = member;
    Q_EMIT sheetChanged();
    Q_EMIT memberSheetRequested();
}

void GroupProfileViewModel::openProfile(const ChatMember &member)
{
    // An empty avatar is turned into no avatar, so the profile's location isn't given an empty
    // string as if it were a picture.
    const std::optional<QString> avatar = member.avatar.isEmpty() ? std::nullopt : std::optional(member.avatar);
    startDetached(container()->read(appRouterProvider)
                      ->push(AppLocations::userProfile(member.userId, member.displayName(), avatar)));
}

bool GroupProfileViewModel::openMoreMenu()
{
    if (!container() || !m_gate.moreButton)
        return false;
    // Only starts the fetch. The menu can open with the count already known, and the new one
    // arrives later through countChanged.
    if (m_gate.joinRequests)
        m_pendingCount.refresh();
    // With the flags roleGate sets, role 1 has leave, role 2 edit and leave, role 3 edit and
    // dissolve, and join requests come on top from role 2 if approval is on.
    return m_gate.menuEdit || m_gate.joinRequests || m_gate.menuLeave || m_gate.menuDissolve;
}

void GroupProfileViewModel::editGroup()
{
    if (!container())
        return;
    // The editor is a panel of the shell; a routed profile lies over the shell and would hide it.
    DesktopProfileInfo info;
    info.desktopPanelType = DesktopPanelType::groupEdit;
    info.id = m_groupId;
    // The editor gets the page's inputs, not the loaded chat's values, and both may be unset.
    info.name = m_name;
    info.avatar = m_avatar;
    container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(info)));
    if (!embedded())
        goHome();
}

void GroupProfileViewModel::showJoinRequests()
{
    if (!container())
        return;
    run(createPageRoute(*container()->read(appRouterProvider), QStringLiteral("JoinRequestsPage"),
                        {{QStringLiteral("chatId"), m_groupId}, {QStringLiteral("isChannel"), false}}),
        [this](QVariant) {
            // The count follows the details, changed or not.
            m_countWithDetails = true;
            // The flag has to be set before this call: the reload may deliver an equal chat, which
            // onDetailsChanged doesn't count as an arrival, and then only the flag makes it
            // refresh the pending count.
            reloadDetails();
        });
}

void GroupProfileViewModel::membersAdded()
{
    if (!container())
        return;
    // Both are needed: the rows come from the member list, but the member count in the subtitle
    // comes from the details.
    reloadMembers();
    reloadDetails();
}

void GroupProfileViewModel::joinGroup()
{
    if (!container())
        return;
    // Nothing changes until the server answers. The result then decides in the shared helper,
    // which also gets the text for a request that awaits approval.
    run(m_chatList->joinChatFromServer(m_groupId), [this](JoinChatResult result) {
        profile_membership::joined(*container(), result, m_groupId, ChatType::Group, m_name, m_avatar,
                                   QStringLiteral("已提交加入申请，请等待审批"));
    });
}

void GroupProfileViewModel::leaveGroup()
{
    if (!container())
        return;
    run(m_chatList->leaveChatFromServer(m_groupId), [this](std::pair<bool, std::optional<QString>> result) {
        // Goes home only when the answer's first value is true; otherwise the profile stays open.
        if (result.first)
            goHome();
    });
}

void GroupProfileViewModel::dissolveGroup()
{
    if (!container())
        return;
    run(m_client->deleteRequest(ApiPath{QStringLiteral("chat"), m_groupId}), [this](ApiResponse<> reply) {
        // A refused request ends here with the reason in a bar, so the chat list is touched only
        // after the server has confirmed.
        if (!reply.isSuccess()) {
            showFailure(groupFailureText(reply, QStringLiteral("解散失败: ")));
            return;
        }
        profile_membership::dissolved(*container(), *m_chatList.get(), m_groupId);
    });
}

} // namespace lanmere
