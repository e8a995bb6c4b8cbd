#include "app/notification_tap.h"

#include <QPointer>

#include "app/desktop_services.h"
#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/desktop/window_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_row_display.h"

namespace lanmere {

const QString NotificationTap::kCallPayloadPrefix = QStringLiteral("call:");

NotificationTap::NotificationTap(ProviderContainer &container) : m_container(container) {}

NotificationTap::~NotificationTap() = default;

void NotificationTap::onNotificationTap(const std::optional<QString> &payload)
{
    if (!payload || payload->isEmpty() || payload->startsWith(kCallPayloadPrefix))
        return;
    if (WindowService *window = m_container.read(desktopServicesProvider)->window)
        window->restoreFromTray();
    const QPointer<NotificationTap> self(this);
    m_container.scheduler().schedule(kDelay, [self, chatId = *payload] {
        if (self)
            self->navigateToChat(chatId);
    });
}

void NotificationTap::navigateToChat(const QString &chatId)
{
    AppLocations::ChatQuery query;
    query.type = ChatType::Private;
    for (const ChatItem &chat : m_container.read(chatListProvider)->state().allChats()) {
        if (chat.id == chatId) {
            query.name = chat.name;
            query.avatar = chat.avatar;
            query.type = chat_row_display::toChatType(chat.type);
            break;
        }
    }
    // The payload came from outside: it stays one segment of the chat's location.
    m_container.read(appRouterProvider)->push(AppLocations::chat(chatId, query));
}

} // namespace lanmere
