/*
 * Turns session and settings changes into the name the splash shows and the page it leads to. The
 * first frame and later session changes both end in onAuthStatusResolved, which hands a settled
 * status to navigate; the route change itself runs from a timer. Settings changes go through
 * updateSystemName, which the session path calls too. attach has to come first, since the later
 * steps use the container, timers and router it stores.
 */
#include "splash_view_model.h"

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

const QString SplashViewModel::kDefaultName = QStringLiteral("Lanmere");

namespace {

// Any settled status other than Authenticated ends at "/login", so a new waiting status would have
// to be excluded here.
bool isSettled(AuthStatus status)
{
    return status != AuthStatus::Initial && status != AuthStatus::Loading;
}

} // namespace

SplashViewModel::SplashViewModel(QObject *parent) : ViewModel(parent) {}

SplashViewModel::~SplashViewModel() = default;

void SplashViewModel::attach(ProviderContainer &container)
{
    m_container = &container;
    m_navigation = std::make_unique<SingleTimer>(container.scheduler());
    m_ping = std::make_unique<SingleTimer>(container.scheduler());
    m_router = container.read(appRouterProvider);
    // The timers and router are set before this line because a session change can lead straight to
    // m_navigation.
    m_session.follow(container, authServiceProvider, this, [this] { onSessionChanged(); });
    m_settings.follow(container, systemSettingsProvider, this, [this] { updateSystemName(); });
    updateSystemName();
}

void SplashViewModel::onFirstFrameShown()
{
    // A session that settled earlier may have no further change to report, so its state is read
    // here as well; m_navigated keeps the two paths from navigating twice.
    if (const AuthStatus status = m_session->state().status; isSettled(status))
        onAuthStatusResolved(status);
    m_ping->start(kPingDelay, [this] { requestPermissions(); });
}

void SplashViewModel::onSessionChanged()
{
    updateSystemName();
    if (const AuthStatus status = m_session->state().status; isSettled(status))
        onAuthStatusResolved(status);
}

void SplashViewModel::onAuthStatusResolved(AuthStatus status)
{
    m_resolvedStatus = status;
    if (!m_navigation->isActive())
        navigate(*m_resolvedStatus);
}

void SplashViewModel::navigate(AuthStatus status)
{
    if (m_navigated)
        return;
    // Set when the navigation is scheduled, not when it happens, so the first settled status
    // decides the route.
    m_navigated = true;
    // After the frame under way; a splash that is no longer shown by then does nothing.
    m_navigation->start(Scheduler::Duration::zero(), [this, status] {
        if (isShown())
            m_router->go(status == AuthStatus::Authenticated ? QStringLiteral("/home") : QStringLiteral("/login"));
    });
}

void SplashViewModel::requestPermissions()
{
    if (m_requestSent || !isShown())
        return;
    m_requestSent = true;
    // Fire and forget: no answer, error or time-out changes the splash.
    const std::shared_ptr<ApiClient> client = m_container->read(apiClientProvider);
    // A QCoro task starts at once and runs on after its Task object is gone, so leaving the scope
    // does not cancel the request.
    QCoro::Task<ApiResponse<>> ping = client->get("/ping");
}

void SplashViewModel::updateSystemName()
{
    const std::optional<SystemSettings> settings
        = m_container->read(systemSettingsServiceProvider)->settingsInMemory();
    // A name of blanks only trims to empty and gives way to the default, as missing settings do.
    const QString name = settings ? settings->systemName.trimmed() : QString();
    const QString shown = name.isEmpty() ? kDefaultName : name;
    if (shown == m_systemName)
        return;
    m_systemName = shown;
    Q_EMIT systemNameChanged();
}

bool SplashViewModel::isShown() const
{
    return m_router && !m_router->pages().isEmpty() && m_router->pages().constLast().route.name == QLatin1String("splash");
}

} // namespace lanmere
