#pragma once

#include <QObject>

#include <QCoroTask>

#include <functional>

#include "core/services/api/auth_service.h"
#include "core/ui/state_feed.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class ProviderContainer;

// What follows each sign-in once: 2 s after it the push registration and the preview
// setting's sync to the server. A session that is refreshed and stays signed in does not
// count as a new sign-in; a sign-out ends the sign-in (and runs `onSignedOut`).
class PostSignInWork final : public QObject
{
    Q_OBJECT
public:
    static constexpr Scheduler::Duration kDelay{2000};

    // Follows the session from now on; when it is already signed in the work runs 2 s later.
    // The container must outlive this object.
    PostSignInWork(ProviderContainer &container, std::function<void()> onSignedOut);
    ~PostSignInWork() override;

private:
    void schedule();
    void onSessionChanged();
    QCoro::Task<> run();

    ProviderContainer &m_container;
    std::function<void()> m_onSignedOut;
    StateFeed<AuthService> m_session;
    SingleTimer m_timer;
    AuthStatus m_lastStatus = AuthStatus::Initial;
    bool m_scheduled = false;
};

} // namespace lanmere
