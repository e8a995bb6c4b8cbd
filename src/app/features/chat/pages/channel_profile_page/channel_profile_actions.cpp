// The channel profile's actions: back, mute, what it opens, sharing, reporting, subscribing,
// leaving and disbanding.

#include <QClipboard>
#include <QGuiApplication>

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/report_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/channel_profile_page/channel_profile_view_model.h"
#include "features/chat/pages/media_list_page/media_list_page_opener.h"
#include "features/chat/pages/profile_membership.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/utils/group_failure_text.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

// Dereferences container() untested, so the actions that use it check container() before they
// start.
AppSnackBar &ChannelProfileViewModel::bars() const
{
    return *container()->read(appSnackBarProvider);
}

// The new answer comes back through the details feed to onDetailsChanged(); until then the page
// goes on showing the chat it holds.
void ChannelProfileViewModel::reloadDetails()
{
    container()->invalidate(chatDetailProvider(m_channelId));
}

void ChannelProfileViewModel::back()
{
    if (container())
        profile_membership::back(*container(), embedded(), [this] { close(); });
}

// Nothing is stored here: isMuted() reads the chat list, and that list's feed emits changed() when
// it moves.
void ChannelProfileViewModel::toggleMute()
{
    if (container())
        profile_membership::toggleMute(*container(), *m_chatList.get(), m_channelId);
}

// Detached because nothing here waits for the search page to return. It is given headerName(), so
// a channel without a name input is searched under "频道".
void ChannelProfileViewModel::searchMessages()
{
    if (container())
        startDetached(
            openChannelSearchMessagesPage(*container()->read(appRouterProvider), m_channelId, headerName()));
}

void ChannelProfileViewModel::copyHandle()
{
    // An empty handle returns early, which keeps what the clipboard held and shows no message. The
    // copied text includes the "@" that handle() puts in front.
    if (!container() || handle().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(handle());
    bars().plain(QStringLiteral("频道号已复制"), AppSnackBar::kCopiedShownFor);
}

void ChannelProfileViewModel::showMediaList(const QString &title, const QString &type)
{
    if (container())
        startDetached(openMediaListPage(*container()->read(appRouterProvider), m_channelId, title, type));
}

void ChannelProfileViewModel::showSubscribers()
{
    if (container())
        startDetached(createPageRoute(*container()->read(appRouterProvider), QStringLiteral("SubscriberListPage"),
                                      {{QStringLiteral("channelId"), m_channelId}}));
}

// Started with run() and not detached, because the callback has to fire once the requests page is
// done; its result is not used.
void ChannelProfileViewModel::showJoinRequests()
{
    if (!container())
        return;
    run(createPageRoute(*container()->read(appRouterProvider), QStringLiteral("JoinRequestsPage"),
                        {{QStringLiteral("chatId"), m_channelId}, {QStringLiteral("isChannel"), true}}),
        [this](QVariant) {
            // The dot and the badge follow the reloaded details, changed or not.
            m_countWithDetails = true;
            // Comes after the flag is set, so the onDetailsChanged() that this reload leads to
            // finds it and counts again even if the chat is unchanged.
            reloadDetails();
        });
}

// Tells the caller whether there is a menu to open. A subscriber (role 1) gets true through
// menuLeave and an owner through menuDisband; before the details are answered, or without a role,
// moreButton is false and nothing is fetched.
bool ChannelProfileViewModel::openMoreMenu()
{
    if (!container() || !m_gate.moreButton)
        return false;
    // Does not hold up the menu: the fresh count arrives later through countChanged, which the
    // constructor ties to changed().
    if (m_gate.joinRequests)
        m_pendingCount.refresh();
    return m_gate.joinRequests || m_gate.menuLeave || m_gate.menuDisband;
}

void ChannelProfileViewModel::share()
{
    const std::optional<QString> text = channel_profile::shareText(m_chat, m_linkPrefix);
    // Without anything to share the row is disabled: the clipboard keeps what the user had.
    if (!container() || !text)
        return;
    QGuiApplication::clipboard()->setText(*text);
    bars().plain(QStringLiteral("链接已复制，可以分享给好友"));
}

// Sent to moderation: "举报已提交" for a report nobody received would be a false success.
void ChannelProfileViewModel::report(const QString &reason)
{
    // Only the sheet's own labels pass. Without this check reportReasonId() would turn an unknown
    // label into "other" and send it.
    if (!container() || !reportReasons().contains(reason))
        return;
    // Both forms go out, the id and the label the user picked, such as "spam" with "垃圾信息".
    run(m_reports->submit(m_channelId, QStringLiteral("channel"), channel_profile::reportReasonId(reason), reason),
        [this](ApiResponse<> reply) {
            if (reply.isSuccess())
                bars().plainSuccess(QStringLiteral("举报已提交"));
            else
                bars().plain(reply.message(), AppSnackBar::kPlainShownFor,
                             QColor::fromRgba(AppSnackBar::kFailureColour));
        });
}

// joined() is handed the name and avatar this page was opened with, not the loaded chat's, and the
// text to use for a channel that approves its subscribers.
void ChannelProfileViewModel::subscribe()
{
    if (!container())
        return;
    run(m_chatList->joinChatFromServer(m_channelId), [this](JoinChatResult result) {
        profile_membership::joined(*container(), result, m_channelId, ChatType::Channel, m_name, m_avatar,
                                   QStringLiteral("已提交订阅申请，请等待审批"));
    });
}

void ChannelProfileViewModel::leave()
{
    if (!container())
        return;
    // The first of the pair is the success flag. Only a true one goes home; otherwise the page
    // stays where it is.
    run(m_chatList->leaveChatFromServer(m_channelId), [this](std::pair<bool, std::optional<QString>> result) {
        if (result.first)
            profile_membership::goHome(*container());
    });
}

void ChannelProfileViewModel::disband()
{
    if (!container())
        return;
    // This request goes straight to the API client and not through the chat list, so on success
    // dissolved() is given the list and the channel id to finish the work.
    run(m_client->deleteRequest(ApiPath{QStringLiteral("chat"), m_channelId}), [this](ApiResponse<> reply) {
        if (!reply.isSuccess()) {
            bars().plain(groupFailureText(reply, QStringLiteral("解散失败: ")), AppSnackBar::kPlainShownFor,
                         QColor::fromRgba(AppSnackBar::kFailureColour));
            // A refused disband must stop here, or dissolved() would run for a channel that still
            // exists.
            return;
        }
        bars().plainSuccess(QStringLiteral("频道已解散"));
        profile_membership::dissolved(*container(), *m_chatList.get(), m_channelId);
    });
}

} // namespace lanmere
