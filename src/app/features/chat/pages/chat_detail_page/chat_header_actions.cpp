/*
 * Carries out the header's actions: opening a profile, search, the edit panel or favourites, and
 * leaving the chat. An embedded conversation shows a profile by setting the desktop panel's state,
 * while a routed one pushes a location on the router. Leaving takes two steps: the menu entry only
 * emits leaveConfirmRequested, and _leaveChat() sends the request, whose result reaches
 * finishLeave() through leave().
 */
#include "features/chat/pages/chat_detail_page/chat_header_actions.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_menu_entries.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kChatListLocation = QStringLiteral("/home");
// Lowest role the menu treats as admin: 1 does not qualify, 2 and above do.
constexpr std::int64_t kMenuAdminRole = 2;

} // namespace

// `header` is kept by reference and read on later calls, so it must outlive this object.
ChatHeaderActions::ChatHeaderActions(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header,
                                     QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs)), m_header(header)
{
}

ChatHeaderActions::~ChatHeaderActions() = default;

QString ChatHeaderActions::leaveQuestion() const
{
    // The parentheses are needed because + binds tighter than ?:. A channel named X gives
    // "取消订阅「X」？".
    return (isChannel() ? QStringLiteral("取消订阅「") : QStringLiteral("退出「")) + m_inputs.name
           + QStringLiteral("」？");
}

QString ChatHeaderActions::leaveNote() const
{
    return isChannel() ? QStringLiteral("取消订阅后将不再接收此频道的消息")
                       : QStringLiteral("退出后将不再接收此群组的消息");
}

QString ChatHeaderActions::leaveAction() const
{
    return isChannel() ? QStringLiteral("取消订阅") : QStringLiteral("退出群组");
}

void ChatHeaderActions::_showChatInfo()
{
    const std::optional<Chat> details = m_header.details();
    const QString name = shownName();
    // A loaded avatar wins even when it is an empty string: "" in the details hides the page's own
    // avatar, and the routed path below then passes none.
    const std::optional<QString> avatar = details && details->avatar ? details->avatar : m_inputs.avatar;
    const QString &chatId = m_inputs.chatId;
    if (m_inputs.embedded) {
        DesktopProfileInfo info;
        info.name = name;
        info.avatar = avatar;
        if (m_inputs.chatType == ChatType::Private) {
            info.desktopPanelType = DesktopPanelType::user;
            // A private profile is identified by the other user, not by the chat. The chat id
            // stands in when neither the details nor the list row yields that user, and it is also
            // passed separately.
            info.id = privatePeerId(details, m_header.sources().row).value_or(chatId);
            info.chatId = chatId;
        } else {
            info.desktopPanelType = m_inputs.chatType == ChatType::Group ? DesktopPanelType::group
                                                                         : DesktopPanelType::channel;
            info.id = chatId;
        }
        m_container.read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(info)));
        // The panel replaces navigation here, so the router is not touched.
        return;
    }
    // An empty avatar is no avatar to pass on.
    const std::optional<QString> knownAvatar = avatar && !avatar->isEmpty() ? avatar : std::nullopt;
    QString location;
    switch (m_inputs.chatType) {
    case ChatType::Group:
        location = AppLocations::groupProfile(chatId, name, knownAvatar);
        break;
    case ChatType::Channel:
        location = AppLocations::channelProfile(chatId, name, knownAvatar);
        break;
    case ChatType::Private:
        location = AppLocations::userProfile(privatePeerId(details, m_header.sources().row).value_or(chatId), name,
                                             knownAvatar, chatId);
        break;
    }
    startDetached(m_container.read(appRouterProvider)->push(location));
}

// Prefers the loaded name and falls back to the page's, so the profile and the search open under
// the same name.
QString ChatHeaderActions::shownName() const
{
    const std::optional<Chat> details = m_header.details();
    return details && details->name ? *details->name : m_inputs.name;
}

void ChatHeaderActions::_searchMessages()
{
    AppRouter &router = *m_container.read(appRouterProvider);
    switch (m_inputs.chatType) {
    case ChatType::Group:
        startDetached(openSearchMessagesPage(router, m_inputs.chatId, shownName()));
        break;
    case ChatType::Channel:
        startDetached(openChannelSearchMessagesPage(router, m_inputs.chatId, shownName()));
        break;
    case ChatType::Private:
        // A private chat's header offers calls instead.
        break;
    }
}

// Builds the entries afresh on each call. Until the details are loaded the user counts as no
// admin, and a menu opened after that reflects the real role.
QVariantList ChatHeaderActions::_showMoreOptions() const
{
    const std::optional<Chat> details = m_header.details();
    const bool isAdmin = details && details->myRole >= kMenuAdminRole;
    return ChatMenuEntry::toVariantList(ChatMenuEntry::entriesFor(m_inputs.chatType == ChatType::Group, isChannel(),
                                                                  isAdmin));
}

// The strings must match the values of the menu entries; an unknown one does nothing.
void ChatHeaderActions::chooseMenuEntry(const QString &value)
{
    if (value == QLatin1String("manage"))
        _openEditPage();
    else if (value == QLatin1String("favorites"))
        _openFavoriteMessages();
    else if (value == QLatin1String("search"))
        _searchMessages();
    else if (value == QLatin1String("leave"))
        Q_EMIT leaveConfirmRequested();
}

void ChatHeaderActions::_openEditPage()
{
    DesktopProfileInfo info;
    info.desktopPanelType = isChannel() ? DesktopPanelType::channelEdit : DesktopPanelType::groupEdit;
    info.id = m_inputs.chatId;
    // Set before the navigation below, so the shell already has the edit panel's state when it
    // comes into view.
    m_container.read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(info)));
    // A routed conversation covers the shell and its panel.
    if (!m_inputs.embedded)
        m_container.read(appRouterProvider)->go(kChatListLocation);
}

void ChatHeaderActions::_openFavoriteMessages()
{
    const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
    // With no signed-in user, or a uuid of spaces only, this ends up empty, and a warning is shown
    // instead of the page.
    const QString uuid = session->state().user ? session->state().user->uuid.trimmed() : QString();
    if (uuid.isEmpty()) {
        m_container.read(appSnackBarProvider)->warning(QStringLiteral("当前账号信息异常，请重新登录后再试"));
        return;
    }
    startDetached(m_container.read(appRouterProvider)
                      ->pushPage(QStringLiteral("FavoriteMessagesPage"), {{QStringLiteral("account"), uuid}}));
}

void ChatHeaderActions::_leaveChat()
{
    startDetached(leave(this, m_container.read(chatListProvider)->leaveChatFromServer(m_inputs.chatId)));
}

// Works through a QPointer because the request can outlast this object. The result is dropped once
// the page is gone, and an unset `mounted` callback counts as gone too.
QCoro::Task<> ChatHeaderActions::leave(QPointer<ChatHeaderActions> self,
                                       QCoro::Task<std::pair<bool, std::optional<QString>>> request)
{
    const std::pair<bool, std::optional<QString>> result = co_await std::move(request);
    if (self && self->m_inputs.mounted && self->m_inputs.mounted())
        self->finishLeave(result.first, result.second);
}

void ChatHeaderActions::finishLeave(bool ok, const std::optional<QString> &message)
{
    if (ok) {
        m_container.read(appRouterProvider)->go(kChatListLocation);
        return;
    }
    // The fallback text covers both a missing and an empty message; on failure the conversation
    // stays open.
    m_container.read(appSnackBarProvider)
        ->plain(message && !message->isEmpty() ? *message : QStringLiteral("操作失败，请重试"));
}

} // namespace lanmere
