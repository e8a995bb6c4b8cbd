/*
 * Carries out what follows a membership change: opening a joined conversation, leaving a dissolved
 * one, closing the profile and toggling mute. The functions keep no state of their own; they work
 * through the container's providers and the chat list handed in. Navigation and list requests are
 * started detached, so the functions return without waiting for them.
 */
#include "features/chat/pages/profile_membership.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere::profile_membership {

void joined(ProviderContainer &container, const JoinChatResult &result, const QString &chatId, ChatType type,
            const std::optional<QString> &name, const std::optional<QString> &avatar, const QString &approvalText)
{
    if (!result.succeeded)
        return;
    if (result.requiresApproval) {
        // Approval is tested before anything opens, because a join that still waits for it is
        // reported as succeeded too.
        container.read(appSnackBarProvider)->plain(result.message.value_or(approvalText));
        return;
    }
    // Dropped before the push, so the conversation does not open on details cached from before the
    // join.
    container.invalidate(chatDetailProvider(chatId));
    AppLocations::ChatQuery query;
    query.name = name.value_or(QString());
    query.type = type;
    query.avatar = avatar;
    startDetached(container.read(appRouterProvider)->push(AppLocations::chat(chatId, query)));
}

void dissolved(ProviderContainer &container, ChatListNotifier &chatList, const QString &chatId)
{
    // Listed on, the chat would open into errors until the next reload.
    startDetached(chatList.deleteChat(chatId));
    goHome(container);
}

void goHome(ProviderContainer &container)
{
    container.read(appRouterProvider)->go(QStringLiteral("/home"));
}

void back(ProviderContainer &container, bool embedded, const std::function<void()> &close)
{
    if (embedded)
        container.read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
    else
        close();
}

void toggleMute(ProviderContainer &container, ChatListNotifier &chatList, const QString &chatId)
{
    // The feedback comes before the request starts, so it does not wait for the outcome.
    GlobalHaptics::medium(&container);
    startDetached(chatList.toggleMute(chatId));
}

} // namespace lanmere::profile_membership
