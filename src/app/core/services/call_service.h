#pragma once

#include <QCoroTask>

#include <functional>

#include "core/services/call_service_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

// The one-to-one call of the client. Its state is the call's phase and descriptor; the
// application root fills the incoming-call slot once and brings the call screens forward.
class CallService final : public Notifier<CallServiceState>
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

private:
    IncomingCallHandler m_onIncomingCall;
};

// Kept for the container's life.
extern const Provider<CallService> callServiceProvider;

} // namespace lanmere
