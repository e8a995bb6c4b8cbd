#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/call_service_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

// The one-to-one call of the client. Its state is the call's phase and descriptor; the
// application root fills the incoming-call slot once and brings the call screens forward.
// This build has no real-time media: a call never starts (a test scripts its own service).
class CallService : public Notifier<CallServiceState>
{
public:
    using IncomingCallHandler = std::function<void(const CallInfo &)>;

    CallService();
    ~CallService() override;

    // Called with each call that starts ringing.
    void setOnIncomingCall(IncomingCallHandler handler) { m_onIncomingCall = std::move(handler); }
    const IncomingCallHandler &onIncomingCall() const { return m_onIncomingCall; }

    // The active call leaves its minimised card for the call page.
    void restoreCall();
    // A call the system's own call screen accepted while the client was away: the desktop
    // has no such screen, so there is never one.
    QCoro::Task<bool> restoreIncomingCallFromSystem();

    static inline const QString kUnavailableText = QStringLiteral("此功能暂未开放");

    // Places an outgoing call to the user; false when it cannot start, with the reason in the
    // state's errorMessage. Here: always false with kUnavailableText, contacting nobody.
    virtual QCoro::Task<bool> startCall(QString targetUserId, QString name, std::optional<QString> avatar,
                                        CallType type);
    // Lets the user pick the camera of a video call and keeps the choice; false when the user
    // cancels. With no camera dialog yet, the default camera is taken: true.
    virtual QCoro::Task<bool> chooseVideoCamera();

private:
    IncomingCallHandler m_onIncomingCall;
};

// Kept for the container's life.
extern const Provider<CallService> callServiceProvider;

// Before a call starts: a video call lets the user choose the camera (false when cancelled);
// a voice call needs nothing (true at once).
QCoro::Task<bool> prepareDesktopVideoCamera(std::shared_ptr<CallService> service, CallType type);

} // namespace lanmere
