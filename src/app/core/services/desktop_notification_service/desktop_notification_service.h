#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace lanmere {

class Preferences;
class Scheduler;
class ToastFacility;

// Toasts for incoming messages and calls, and their clicks. Until `initialize` has succeeded
// every show and cancel does nothing; a failure of one toast is ignored and the next call
// tries again.
class DesktopNotificationService
{
public:
    static constexpr int kCallToastId = 9999;
    static const QString kAppUserModelId; // "com.tovik.tovikIm"
    static const QString kActivatorGuid; // "d3b07384-d9a3-4d3a-8a5c-1234567890ab"

    // The process's one instance, over the desktop's notifications server.
    static DesktopNotificationService &instance();
    // Tests only: instance() gives `service` until this is called again with nullptr.
    static void setInstanceForTesting(DesktopNotificationService *service);

    // The preferences and the scheduler must outlive the service.
    DesktopNotificationService(ToastFacility &facility, Preferences &preferences, Scheduler &scheduler);
    DesktopNotificationService(const DesktopNotificationService &) = delete;
    DesktopNotificationService &operator=(const DesktopNotificationService &) = delete;

    // Reads the application name from the cached server settings and readies the facility;
    // does nothing once that has succeeded. Never fails.
    QCoro::Task<> initialize();

    // The message toast: id from the wall clock (milliseconds modulo 100000), the chat's name
    // as title, the chat id as payload. (The texts come body first.)
    QCoro::Task<> showMessageNotification(QString body, QString payload, QString title);
    // The one call toast (id 9999): "视频来电" or "语音来电", "<caller> 正在呼叫您".
    QCoro::Task<> showIncomingCallNotification(QString callerName, bool isVideo, QString payload);
    // Removes the call toast.
    QCoro::Task<> cancelCallNotification();

    bool isInitialized() const { return m_isInitialized; }
    QString appName() const { return m_appName; }

    // Called with the payload of a clicked toast; nothing happens while it is empty.
    std::function<void(std::optional<QString> payload)> onNotificationTap;

private:
    void onNotificationResponse(std::optional<QString> payload);
    QCoro::Task<> show(int id, QString title, QString body, QString payload);

    ToastFacility &m_facility;
    Preferences &m_preferences;
    Scheduler &m_scheduler;
    bool m_isInitialized = false;
    // The facility's response handler holds this weakly: the facility may outlive the service.
    std::shared_ptr<DesktopNotificationService *> m_self = std::make_shared<DesktopNotificationService *>(this);
    QString m_appName = QStringLiteral("Lanmere");
};

} // namespace lanmere
