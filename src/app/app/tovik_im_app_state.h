#pragma once

#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/platform/app_lifecycle.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class CallPages;
class OfflineMessageQueue;
class GlobalEventHandlers;
class NotificationTap;
class PostSignInWork;
class UnreadBadgeSync;

// The state of the root view (TovikIMApp.qml), alive as long as the process. It brings the
// call screens forward, and after the root view's first frame it binds the services together
// once: the incoming-call callback, the toast taps and the post-sign-in work, the tray
// badge, the application-wide socket events, the offline queue's sender, the hand-over of
// refreshed tokens to the socket and the phone-binding redirect. Each of those steps is
// guarded on its own: one that fails leaves its feature unbound and the others work. It also
// reacts to the application coming back to the front or going to the background.
class TovikIMAppState : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    static const QString kTitle; // "Lanmere"

    explicit TovikIMAppState(QObject *parent = nullptr);
    ~TovikIMAppState() override;

    QString title() const { return kTitle; }

    // The root view drew its first frame: runs the thirteen binding steps, the first time only.
    Q_INVOKABLE void firstFrameShown();
    // The offline queue the sender is installed on: the process's queue unless set before
    // the first frame.
    void setOfflineMessageQueue(OfflineMessageQueue &queue) { m_offlineQueue = &queue; }

    // Unregisters the socket handlers and stops following the lifecycle; the callbacks set
    // on the services stay.
    void dispose();

    // What became of each binding step, in order, after the first frame.
    struct StepResult
    {
        const char *name;
        bool ok;
    };
    const QList<StepResult> &stepResults() const { return m_stepResults; }

protected:
    void attach(ProviderContainer &container) override;

private:
    void setupCallCallbacks();
    void setupPushNotifications();
    void setupUnreadBadgeSync();
    void bindOfflineMessageQueue();
    void bindApiTokenRefreshToWebSocket();
    void bindPhoneRequiredRedirect();

    void applyLanguage();
    void didChangeAppLifecycleState(AppLifecycle::State state);
    QCoro::Task<> afterResume();
    QCoro::Task<> refreshFriendRequestsAfterResume();
    void ensureBackgroundPersistence();

    std::unique_ptr<CallPages> m_callPages;
    std::unique_ptr<GlobalEventHandlers> m_handlers;
    std::unique_ptr<NotificationTap> m_notificationTap;
    std::unique_ptr<PostSignInWork> m_postSignIn;
    std::unique_ptr<UnreadBadgeSync> m_unreadBadge;
    std::unique_ptr<SingleTimer> m_afterFrame;
    OfflineMessageQueue *m_offlineQueue = nullptr;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_language;
    QList<StepResult> m_stepResults;
    bool m_stepsRan = false;
    bool m_disposed = false;
};

} // namespace lanmere
