/*
 * Opens a message's context menu and routes the user's choice to the page's actions. A click leads
 * to a lookup of the message, then to rows and a placement computed once from the state of that
 * moment, and then to a menu object whose signals are wired here. One menu is open at a time, and
 * the actions object must outlive this one because it is used without a null test.
 */
#include "features/chat/pages/chat_detail_page/chat_message_menu.h"

#include "core/services/api/chat.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"
#include "features/chat/providers/chat_detail_providers.h"

namespace lanmere {

ChatMessageMenu::ChatMessageMenu(ProviderContainer &container, QString chatId, ChatType chatType,
                                 ChatMessageActions *actions, QObject *parent)
    : QObject(parent), m_container(container), m_chatId(std::move(chatId)), m_chatType(chatType), m_actions(actions)
{
}

ChatMessageMenu::~ChatMessageMenu() = default;

MessageMenuContext ChatMessageMenu::context() const
{
    // Read as they are now: the menu never waits for either.
    std::optional<std::int64_t> revokeMinutes;
    const SystemSettingsState &settings = m_container.read(systemSettingsProvider)->state();
    if (settings.settings)
        revokeMinutes = settings.settings->revokeMessageMinutes;
    // Stays empty until the chat details have loaded, as the minutes above do for the settings;
    // the context is then built without them.
    std::optional<Chat> details;
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> chat = m_container.read(chatDetailProvider(m_chatId));
    if (chat->state())
        details = *chat->state();
    return MessageMenuContext::from(m_chatType, revokeMinutes, details, Timestamp::fromSchedulerTime(m_container.scheduler().now()));
}

void ChatMessageMenu::_showMessageOptions(const QString &messageId, QPointF position, QSizeF window)
{
    // A second click while a menu is open is ignored instead of replacing it.
    if (m_menu)
        return;
    const std::optional<MessageItem> message = m_actions->findMessage(messageId);
    if (message && opensMessageMenu(*message))
        open(*message, position, window);
}

void ChatMessageMenu::open(const MessageItem &message, QPointF position, QSizeF window)
{
    const MessageMenuCallbacks callbacks = messageMenuCallbacks(message, context());
    auto *menu = new MessageContextMenuState(messageMenuRows(message, callbacks), messageMenuPlacement(window, position),
                                             &m_container, m_container.scheduler(), this);
    const QString messageId = message.id;
    // The reaction works on the message as it was when the menu opened, while a row passes just
    // the id and run() looks the message up afresh.
    connect(menu, &MessageContextMenuState::reactionChosen, this, [this, message](const QString &emoji) {
        startDetached(m_actions->_handleReaction(message, emoji));
    });
    connect(menu, &MessageContextMenuState::rowChosen, this,
            [this, messageId](const QString &action) { m_actions->run(action, messageId); });
    connect(menu, &MessageContextMenuState::closed, this, [this, menu] {
        // Only the current menu may clear the pointer. deleteLater() is needed because this runs
        // inside a signal of the menu itself.
        if (m_menu == menu) {
            m_menu = nullptr;
            Q_EMIT menuChanged();
        }
        menu->deleteLater();
    });
    m_menu = menu;
    Q_EMIT menuChanged();
}

} // namespace lanmere
