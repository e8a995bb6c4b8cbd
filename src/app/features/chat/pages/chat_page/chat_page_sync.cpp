/*
 * Stages the loads of the chat screen. start() loads the chat list at once and arms two timers;
 * the later one enters a coroutine that goes from settings to contact sync to contact reload,
 * where each stage decides whether the next one runs. Apart from that chain, the lifecycle signal
 * connected in the constructor refreshes both lists. Both ways in check the sign-in state first.
 */
#include "features/chat/pages/chat_page/chat_page_sync.h"

#include <QPointer>

#include "core/platform/app_lifecycle.h"
#include "core/platform/platform.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/search_page/search_name_index.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

ChatPageSync::ChatPageSync(ProviderContainer &container, QObject *parent)
    : QObject(parent), m_container(container), m_contactsStep(container.scheduler()),
      m_settingsStep(container.scheduler())
{
    connect(&Platform::appLifecycle(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
        if (state == AppLifecycle::State::Resumed)
            refreshOnResume();
    });
}

ChatPageSync::~ChatPageSync() = default;

bool ChatPageSync::signedIn() const
{
    return m_container.read(authServiceProvider)->state().status == AuthStatus::Authenticated;
}

void ChatPageSync::start()
{
    if (m_started)
        return;
    // Set before the sign-in check, so a call made while signed out also uses up the one start.
    m_started = true;
    if (!signedIn())
        return;
    m_container.read(chatListProvider)->initialize();
    // Search then finds every name's pinyin made, not worked out on its first keystroke.
    m_container.read(searchNameIndexProvider);
    m_contactsStep.start(kContactsDelay, [this] { m_container.read(contactListProvider)->initialize(); });
    m_settingsStep.start(kSettingsDelay, [this] { syncSettings(); });
}

QCoro::Task<> ChatPageSync::syncSettings()
{
    // The coroutine can be suspended when this object is destroyed, so self is tested after each
    // await, before m_container is touched again. The shared pointer to the service keeps that
    // alive across both awaits.
    const QPointer<ChatPageSync> self(this);
    const std::shared_ptr<SystemSettingsService> service = m_container.read(systemSettingsServiceProvider);
    QCoro::Task<SystemSettings> fetch = service->getSettings(true);
    const SystemSettings settings = co_await std::move(fetch);
    if (!self || !settings.newUserFollowOfficial)
        co_return;
    QCoro::Task<qint64> sync = service->syncOfficialContacts();
    const qint64 added = co_await std::move(sync);
    if (!self || added <= 0)
        co_return;
    m_container.read(contactListProvider)->loadFromServer();
}

void ChatPageSync::refreshOnResume()
{
    if (!signedIn())
        return;
    m_container.read(chatListProvider)->silentRefresh();
    m_container.read(contactListProvider)->silentRefresh();
}

} // namespace lanmere
