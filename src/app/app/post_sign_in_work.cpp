#include "app/post_sign_in_work.h"

#include <QPointer>

#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/services/push_notification_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

PostSignInWork::PostSignInWork(ProviderContainer &container, std::function<void()> onSignedOut)
    : m_container(container), m_onSignedOut(std::move(onSignedOut)), m_timer(container.scheduler())
{
    // The push registration service exists from the start, as on systems that have one.
    container.read(pushNotificationServiceProvider);
    m_session.follow(container, authServiceProvider, this, [this] { onSessionChanged(); });
    m_lastStatus = m_session->state().status;
    if (m_lastStatus == AuthStatus::Authenticated)
        schedule();
}

PostSignInWork::~PostSignInWork() = default;

void PostSignInWork::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    m_timer.start(kDelay, [this] { run(); });
}

void PostSignInWork::onSessionChanged()
{
    const AuthStatus status = m_session->state().status;
    const bool changed = status != m_lastStatus;
    m_lastStatus = status;
    if (status == AuthStatus::Authenticated) {
        schedule();
    } else if (status == AuthStatus::Unauthenticated && changed) {
        // The work belonged to the session that ended: nothing goes out without one.
        m_timer.cancel();
        m_scheduled = false;
        if (m_onSignedOut)
            m_onSignedOut();
    }
}

QCoro::Task<> PostSignInWork::run()
{
    const QPointer<PostSignInWork> self(this);
    const std::shared_ptr<PushNotificationService> push = m_container.read(pushNotificationServiceProvider);
    co_await push->registerDevice();
    if (!self)
        co_return;
    const std::shared_ptr<NotificationSoundService> sounds = m_container.read(notificationSoundServiceProvider);
    co_await sounds->syncSettingsToServer();
}

} // namespace lanmere
