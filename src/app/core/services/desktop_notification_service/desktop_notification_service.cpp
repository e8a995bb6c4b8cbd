/*
 * Shows message and call notifications through a toast facility and passes the user's response on
 * to a callback. Initialization registers the application with the facility, and showing or
 * cancelling does nothing until that has succeeded. Message toasts get an id derived from the
 * clock, while call toasts share one fixed id so they can be withdrawn. Responses and the end of
 * initialization may come after the service is gone, so both reach it through a weak reference.
 */
#include "core/services/desktop_notification_service/desktop_notification_service.h"

#include "core/platform/platform.h"
#include "core/platform/session_bus.h"
#include "core/services/desktop/cached_display_name.h"
#include "core/services/desktop_notification_service/freedesktop_toast_facility.h"
#include "core/services/desktop_notification_service/toast_facility.h"
#include "core/utils/scheduler.h"

namespace lanmere {

const QString DesktopNotificationService::kAppUserModelId = QStringLiteral("com.tovik.tovikIm");
const QString DesktopNotificationService::kActivatorGuid = QStringLiteral("d3b07384-d9a3-4d3a-8a5c-1234567890ab");

namespace {
constexpr std::int64_t kMessageIdRange = 100000;
DesktopNotificationService *testInstance = nullptr;
}

DesktopNotificationService &DesktopNotificationService::instance()
{
    // Checked on every call, so a test can swap the instance at any time; the real one is not
    // built as long as a test instance is set from the start.
    if (testInstance)
        return *testInstance;
    // Declared before the service that refers to it: statics are destroyed in reverse order, so
    // the facility outlives the service.
    static FreedesktopToastFacility facility(sessionBusIfConfigured());
    static DesktopNotificationService service(facility, Platform::preferences(), Scheduler::global());
    return service;
}

void DesktopNotificationService::setInstanceForTesting(DesktopNotificationService *service)
{
    testInstance = service;
}

DesktopNotificationService::DesktopNotificationService(ToastFacility &facility, Preferences &preferences,
                                                       Scheduler &scheduler)
    : m_facility(facility)
    , m_preferences(preferences)
    , m_scheduler(scheduler)
{
}

QCoro::Task<> DesktopNotificationService::initialize()
{
    if (m_isInitialized)
        co_return;
    m_appName = cachedDisplayName(m_preferences);
    // The facility keeps this handler and may call it late. Holding m_self weakly makes a response
    // do nothing once the service has released it, instead of reaching a dead object.
    ToastFacility::ResponseHandler onResponse = [self = std::weak_ptr(m_self)](std::optional<QString> payload) {
        if (const auto service = self.lock())
            (*service)->onNotificationResponse(std::move(payload));
    };
    ToastRegistration registration{m_appName, kAppUserModelId, kActivatorGuid};
    // Taken before the wait, because afterwards the service may no longer exist and even reading a
    // member would be invalid.
    const std::weak_ptr<DesktopNotificationService *> self = m_self;
    QCoro::Task<bool> initializing = m_facility.initialize(std::move(registration), std::move(onResponse));
    const bool ready = co_await initializing;
    // A failed registration leaves the flag false, so a later call to initialize tries again.
    if (const auto service = self.lock())
        (*service)->m_isInitialized = ready;
}

QCoro::Task<> DesktopNotificationService::showMessageNotification(QString body, QString payload, QString title)
{
    // The last five digits of the time in milliseconds: 1700000123456 gives 23456. This keeps the
    // id within an int, and the ids start over every 100 seconds.
    const int id = int(m_scheduler.nowMs() % kMessageIdRange);
    QCoro::Task<> showing = show(id, std::move(title), std::move(body), std::move(payload));
    co_await showing;
}

QCoro::Task<> DesktopNotificationService::showIncomingCallNotification(QString callerName, bool isVideo,
                                                                       QString payload)
{
    QString title = isVideo ? QStringLiteral("视频来电") : QStringLiteral("语音来电");
    QString body = callerName + QStringLiteral(" 正在呼叫您");
    // With the fixed id, cancelCallNotification can withdraw the toast without having to remember
    // which one was shown.
    QCoro::Task<> showing = show(kCallToastId, std::move(title), std::move(body), std::move(payload));
    co_await showing;
}

QCoro::Task<> DesktopNotificationService::cancelCallNotification()
{
    if (!m_isInitialized)
        co_return;
    co_await m_facility.cancel(kCallToastId); // a failure leaves it to the next call
}

QCoro::Task<> DesktopNotificationService::show(int id, QString title, QString body, QString payload)
{
    // Dropped rather than queued: a notification requested before initialization has succeeded is
    // not shown later.
    if (!m_isInitialized)
        co_return;
    // The application name is copied into the toast before the wait, and no member is touched
    // after it.
    Toast toast{id, std::move(title), std::move(body), m_appName, std::move(payload)};
    QCoro::Task<bool> showing = m_facility.show(std::move(toast));
    co_await showing; // a failure leaves it to the next call
}

void DesktopNotificationService::onNotificationResponse(std::optional<QString> payload)
{
    // The callback is optional. The payload is passed on as it came, so the receiver must cope
    // with an absent one.
    if (onNotificationTap)
        onNotificationTap(std::move(payload));
}

} // namespace lanmere
