#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/auth_service.h"
#include "core/services/api/auth_state.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class AppRouter;

// The splash's decisions: the system name it shows, the one navigation once the session has
// settled ("/home" when signed in, "/login" otherwise) and the one GET "/ping" 700 ms after
// the first frame, which asks the desktop for network access early. Both only happen while
// the splash is still the shown page. (The base is written qualified: the QML type
// registration only finds a base by its full name.)
class SplashViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString systemName READ systemName NOTIFY systemNameChanged)
public:
    static constexpr Scheduler::Duration kPingDelay{700};
    static const QString kDefaultName; // "Lanmere"

    explicit SplashViewModel(QObject *parent = nullptr);
    ~SplashViewModel() override;

    QString systemName() const { return m_systemName; }

Q_SIGNALS:
    void systemNameChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    void onSessionChanged();
    void onAuthStatusResolved(AuthStatus status);
    void navigate(AuthStatus status);
    void requestPermissions();
    void updateSystemName();
    bool isShown() const;

    ProviderContainer *m_container = nullptr;
    StateFeed<AuthService> m_session;
    StateFeed<SystemSettingsNotifier> m_settings;
    std::shared_ptr<AppRouter> m_router;
    QString m_systemName = kDefaultName;
    std::optional<AuthStatus> m_resolvedStatus;
    bool m_navigated = false;
    bool m_requestSent = false;
    std::unique_ptr<SingleTimer> m_navigation;
    std::unique_ptr<SingleTimer> m_ping;
};

} // namespace lanmere
