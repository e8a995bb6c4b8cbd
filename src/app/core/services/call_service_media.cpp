// The call service's media side: the adapter of the current call, and when the other party
// counts as present.

#include <QPointer>

#include "core/services/call_service.h"
#include "core/services/rtc/rtc_connection_policy.h"
#include "core/services/rtc/rtc_media_adapter.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/utils/detached_task.h"

namespace lanmere {

// Makes the old adapter leave, initializes a new one and applies the pending camera choice. An
// empty outcome means success. m_rtcAdapter takes the new adapter only at the end, so a failed
// start never installs it.
QCoro::Task<RtcOutcome> CallService::initializeRtc(RTCCredentials credentials)
{
    // The service can be destroyed during each co_await, so self is tested before members are
    // touched again.
    QPointer<CallService> self(this);
    const RtcError gone{RtcError::Kind::Sdk, QStringLiteral("call service disposed")};
    if (const std::shared_ptr<RtcMediaAdapter> previous = m_rtcAdapter) {
        QCoro::Task<> leaving = previous->leave();
        co_await std::move(leaving);
        if (!self)
            co_return gone;
    }

    // Each callback does nothing once the service is disposed.
    const auto alive = [self] { return self && !self->m_disposed; };
    RtcMediaCallbacks callbacks;
    callbacks.onError = [self, alive](const RtcError &error) {
        // An error that arrives after the call has ended must not show a message or end anything.
        if (!alive() || self->state().state == CallState::Idle)
            return;
        self->publish(CallServiceState::Changes().setErrorMessage(classifyError(error, QStringLiteral("通话"))));
        startDetached(self->endCall(QStringLiteral("rtc_error")));
    };
    callbacks.onJoined = [] {};
    // The flags are audio, entered, video: this callback reports entering, the next one sound, the
    // third a picture.
    callbacks.onRemoteUserJoined = [self, alive](const QString &rtcUserId) {
        if (alive())
            self->markRemoteRtcConnected(rtcUserId, false, true, false);
    };
    callbacks.onRemoteAudioAvailable = [self, alive](const QString &rtcUserId, bool available) {
        if (alive() && available)
            self->markRemoteRtcConnected(rtcUserId, true, false, false);
    };
    callbacks.onRemoteVideoAvailable = [self, alive](const QString &rtcUserId, bool available) {
        if (!alive())
            return;
        if (available)
            self->markRemoteRtcConnected(rtcUserId, false, false, true);
        // Read after the mark above, which may just have moved an Outgoing call to Connected.
        const CallState phase = self->state().state;
        if (phase == CallState::Connecting || phase == CallState::Connected)
            self->publish(CallServiceState::Changes().setIsRemoteVideoEnabled(available));
    };
    callbacks.onRemoteUserLeft = [self, alive](const QString &) {
        if (!alive())
            return;
        const CallState phase = self->state().state;
        if (phase == CallState::Connecting || phase == CallState::Connected)
            startDetached(self->endCall(QStringLiteral("remote_hangup")));
    };

    const std::shared_ptr<RtcMediaAdapter> adapter = m_environment.adapters->createRtcMediaAdapter(std::move(callbacks));
    QCoro::Task<RtcOutcome> initializing = adapter->initialize(std::move(credentials));
    const RtcOutcome failure = co_await std::move(initializing);
    if (!self)
        co_return gone;
    if (failure)
        co_return failure;
    QCoro::Task<> camera = applyPendingDesktopCameraSelection(adapter);
    co_await std::move(camera);
    if (!self)
        co_return gone;
    m_rtcAdapter = adapter;
    co_return std::nullopt;
}

// The adapter is passed in because m_rtcAdapter does not hold it yet; the by-value pointer keeps
// it alive across the waits.
QCoro::Task<> CallService::applyPendingDesktopCameraSelection(std::shared_ptr<RtcMediaAdapter> adapter)
{
    if (!m_pendingCameraSelection)
        co_return;
    QPointer<CallService> self(this);
    // Copied, since the member may change during the wait.
    const RtcCameraSelection choice = *m_pendingCameraSelection;
    QCoro::Task<bool> selecting = adapter->selectCamera(choice);
    const bool selected = co_await std::move(selecting);
    if (!self || selected || choice.disableVideo)
        co_return;
    // Replaces the refused choice, so the next start does not try that camera again.
    m_pendingCameraSelection = RtcCameraSelection::noCamera();
    QCoro::Task<bool> noCamera = adapter->selectCamera(RtcCameraSelection::noCamera());
    co_await std::move(noCamera);
    if (self)
        publish(CallServiceState::Changes().setIsVideoEnabled(false).setErrorMessage(kCameraRefusedText));
}

// Moves the call to Connected on the first sign of the other party that the policy accepts.
// Outgoing is allowed too, as media can arrive before the accept frame.
void CallService::markRemoteRtcConnected(const QString &rtcUserId, bool audio, bool entered, bool video)
{
    if (!shouldMarkRtcConnected(rtcUserId, RtcPresence{audio, entered, video}))
        return;
    m_connectionTimer.cancel();
    const CallState phase = state().state;
    // Later signs stop here once the call is Connected, so connectTime is not restarted and the
    // callback does not run again.
    if ((phase != CallState::Connecting && phase != CallState::Outgoing) || !state().callInfo)
        return;
    const Timestamp now = Timestamp::fromSchedulerTime(m_scheduler.now());
    // Remote video is taken as on until onRemoteVideoAvailable reports otherwise.
    publish(CallServiceState::Changes().setState(CallState::Connected).setCallInfo(state().callInfo->copyWith(now, rtcUserId)).setIsRemoteVideoEnabled(true));
    if (m_onCallConnected)
        m_onCallConnected();
}

QCoro::Task<> CallService::leaveChannel()
{
    m_connectionTimer.cancel();
    if (const std::shared_ptr<RtcMediaAdapter> adapter = m_rtcAdapter) {
        QPointer<CallService> self(this);
        QCoro::Task<> leaving = adapter->leave();
        co_await std::move(leaving);
        if (!self)
            co_return;
        // Another adapter may have been installed during the wait; only the one that left is
        // dropped.
        if (m_rtcAdapter == adapter)
            m_rtcAdapter.reset();
    }
    // Reached without an adapter too, so a call that never joined also releases the wake hold.
    keepAwake(false);
}

} // namespace lanmere
