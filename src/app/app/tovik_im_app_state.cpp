#include "app/tovik_im_app_state.h"

#include <QLocale>
#include <QPointer>

#include <exception>

#include "app/call_pages.h"
#include "app/desktop_services.h"
#include "app/global_event_handlers.h"
#include "app/notification_tap.h"
#include "app/phone_required_redirect.h"
#include "app/post_sign_in_work.h"
#include "app/unread_badge_sync.h"
#include "bootstrap/offline_message_queue_binding.h"
#include "bootstrap/token_refresh_binding.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/platform/platform.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/background_service.h"
#include "core/services/call_service.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/friend_request_provider.h"

namespace lanmere {

const QString TovikIMAppState::kTitle = QStringLiteral("Lanmere");

TovikIMAppState::TovikIMAppState(QObject *parent) : ViewModel(parent) {}

TovikIMAppState::~TovikIMAppState()
{
    dispose();
}

void TovikIMAppState::attach(ProviderContainer &container)
{
    m_afterFrame = std::make_unique<SingleTimer>(container.scheduler());
    m_callPages = std::make_unique<CallPages>(container);
    m_handlers = std::make_unique<GlobalEventHandlers>(container, [&container] {
        return container.read(chatListProvider)->activeChatId;
    });
    const std::shared_ptr<LanguageNotifier> language = container.read(languageProvider);
    m_language = connect(language.get(), &NotifierBase::stateChanged, this, &TovikIMAppState::applyLanguage);
    applyLanguage();
    m_lifecycle = connect(&Platform::appLifecycle(), &AppLifecycle::stateChanged, this,
                          &TovikIMAppState::didChangeAppLifecycleState);
}

void TovikIMAppState::applyLanguage()
{
    if (ProviderContainer *container = this->container())
        QLocale::setDefault(container->read(languageProvider)->state().locale());
}

void TovikIMAppState::firstFrameShown()
{
    if (m_stepsRan || m_disposed || !container())
        return;
    m_stepsRan = true;
    GlobalEventHandlers *handlers = m_handlers.get();
    const auto onHandlers = [this, handlers](void (GlobalEventHandlers::*setup)()) {
        return [this, handlers, setup] { (handlers->*setup)(); };
    };
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"setupCallCallbacks", [this] { setupCallCallbacks(); }},
        {"setupPushNotifications", [this] { setupPushNotifications(); }},
        {"setupUnreadBadgeSync", [this] { setupUnreadBadgeSync(); }},
        {"setupDiscoverSync", onHandlers(&GlobalEventHandlers::setupDiscoverSync)},
        {"setupFriendRequestHandler", onHandlers(&GlobalEventHandlers::setupFriendRequestHandler)},
        {"setupAnnouncementHandler", onHandlers(&GlobalEventHandlers::setupAnnouncementHandler)},
        {"setupMeetingInviteHandler", onHandlers(&GlobalEventHandlers::setupMeetingInviteHandler)},
        {"setupMeetingJoinRequestHandler", onHandlers(&GlobalEventHandlers::setupMeetingJoinRequestHandler)},
        {"setupMeetingStateHandlers", onHandlers(&GlobalEventHandlers::setupMeetingStateHandlers)},
        {"setupForceLogoutHandler", onHandlers(&GlobalEventHandlers::setupForceLogoutHandler)},
        {"bindOfflineMessageQueue", [this] { bindOfflineMessageQueue(); }},
        {"bindApiTokenRefreshToWebSocket", [this] { bindApiTokenRefreshToWebSocket(); }},
        {"bindPhoneRequiredRedirect", [this] { bindPhoneRequiredRedirect(); }},
    };
    for (const auto &[name, step] : steps) {
        bool ok = true;
        try {
            step();
        } catch (const std::exception &error) {
            qWarning("root: %s failed: %s", name, error.what());
            ok = false;
        } catch (...) {
            qWarning("root: %s failed", name);
            ok = false;
        }
        m_stepResults.append({name, ok});
    }
}

void TovikIMAppState::setupCallCallbacks()
{
    ProviderContainer &container = *this->container();
    const std::shared_ptr<CallService> calls = container.read(callServiceProvider);
    DesktopNotificationService *toasts = container.read(desktopServicesProvider)->toasts;
    const QPointer<TovikIMAppState> self(this);
    calls->setOnIncomingCall([self, toasts](const CallInfo &callInfo) {
        if (toasts) {
            const QString payload = NotificationTap::kCallPayloadPrefix
                                    + (callInfo.callId ? QString::number(*callInfo.callId) : QString());
            toasts->showIncomingCallNotification(callInfo.callerName, callInfo.type == CallType::Video, payload);
        }
        if (self && self->m_callPages)
            self->m_callPages->showIncomingCallPage(callInfo);
    });
}

void TovikIMAppState::setupPushNotifications()
{
    ProviderContainer &container = *this->container();
    m_notificationTap = std::make_unique<NotificationTap>(container);
    if (DesktopNotificationService *toasts = container.read(desktopServicesProvider)->toasts) {
        const QPointer<NotificationTap> tap(m_notificationTap.get());
        toasts->onNotificationTap = [tap](std::optional<QString> payload) {
            if (tap)
                tap->onNotificationTap(payload);
        };
    }
    m_postSignIn = std::make_unique<PostSignInWork>(container, [&container] {
        UnreadBadgeSync::syncUnreadBadgeCount(container, 0);
    });
}

void TovikIMAppState::setupUnreadBadgeSync()
{
    m_unreadBadge = std::make_unique<UnreadBadgeSync>(*container());
}

void TovikIMAppState::bindOfflineMessageQueue()
{
    lanmere::bindOfflineMessageQueue(*container(), m_offlineQueue ? *m_offlineQueue : OfflineMessageQueue::instance());
}

void TovikIMAppState::bindApiTokenRefreshToWebSocket()
{
    lanmere::bindApiTokenRefreshToWebSocket(*container());
}

void TovikIMAppState::bindPhoneRequiredRedirect()
{
    lanmere::bindPhoneRequiredRedirect(*container());
}

void TovikIMAppState::didChangeAppLifecycleState(AppLifecycle::State state)
{
    if (m_disposed || !container())
        return;
    switch (state) {
    case AppLifecycle::State::Resumed:
        // A socket service not built yet has no session to connect (the window's first
        // activation at start comes before any): building one here would only cost the start.
        if (container()->contains(webSocketServiceProvider))
            container()->read(webSocketServiceProvider)->ensureConnected();
        refreshFriendRequestsAfterResume();
        m_afterFrame->start(Scheduler::Duration{0}, [this] { afterResume(); });
        break;
    case AppLifecycle::State::Paused:
    case AppLifecycle::State::Inactive:
        m_afterFrame->start(Scheduler::Duration{0}, [this] { ensureBackgroundPersistence(); });
        break;
    default:
        break;
    }
}

QCoro::Task<> TovikIMAppState::afterResume()
{
    const QPointer<TovikIMAppState> self(this);
    const std::shared_ptr<CallService> calls = container()->read(callServiceProvider);
    const bool restored = co_await calls->restoreIncomingCallFromSystem();
    Q_UNUSED(restored);
    if (!self || self->m_disposed)
        co_return;
    const CallServiceState &call = calls->state();
    if (call.state == CallState::Incoming && call.callInfo)
        m_callPages->showIncomingCallPage(*call.callInfo, true);
}

QCoro::Task<> TovikIMAppState::refreshFriendRequestsAfterResume()
{
    const QPointer<TovikIMAppState> self(this);
    ProviderContainer &container = *this->container();
    const std::shared_ptr<AuthService> auth = container.read(authServiceProvider);
    co_await auth->ensureSessionRecoveredOnResume();
    if (!self || self->m_disposed || !auth->state().isAuthenticated())
        co_return;
    const std::shared_ptr<FriendRequestNotifier> requests = container.read(friendRequestProvider);
    co_await requests->load();
}

void TovikIMAppState::ensureBackgroundPersistence()
{
    BackgroundService &background = BackgroundService::instance();
    if (!background.isRunning())
        background.start();
}

void TovikIMAppState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_handlers)
        m_handlers->dispose();
    disconnect(m_lifecycle);
    disconnect(m_language);
    if (m_afterFrame)
        m_afterFrame->cancel();
}

} // namespace lanmere
