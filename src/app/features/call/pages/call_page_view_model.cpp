/*
 * Drives the call screen from the call service's state: a change runs rebuild, which starts the
 * seconds counter or closes the page and then has QML read the properties again. The service's
 * connected and ended callbacks, set after the first frame, lead to the same startTimer and
 * closeOnce. Steps that wait for a frame go through afterFrame and test isShown when they run, as
 * the page may have left the stack by then.
 */
#include "features/call/pages/call_page_view_model.h"

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/rtc/rtc_video_view.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/call/pages/call_page_route.h"

namespace lanmere {

CallPageViewModel::CallPageViewModel(QObject *parent) : ViewModel(parent) {}

CallPageViewModel::~CallPageViewModel()
{
    // The callbacks are taken back from the very service they were given to, unless it is already
    // gone.
    if (const std::shared_ptr<CallService> listened = m_listened.lock()) {
        listened->setOnCallConnected(nullptr);
        listened->setOnCallEnded(nullptr);
    }
}

void CallPageViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void CallPageViewModel::attach(ProviderContainer &container)
{
    m_frames = container.read(frameClockProvider);
    m_ticker = std::make_unique<SingleTimer>(container.scheduler());
    // Followed after m_ticker is created, because rebuild dereferences the ticker without a null
    // test.
    m_call.follow(container, callServiceProvider, this, [this] { rebuild(); });
}

void CallPageViewModel::onInputsReady()
{
    rebuild();
}

void CallPageViewModel::onFirstFrameShown()
{
    if (!isShown())
        return;
    m_pulseCreated = true;
    setupCallListener();
    Q_EMIT changed();
}

const CallServiceState &CallPageViewModel::callState() const
{
    // The initial state stands in until there is a service, so the property getters need no test
    // of their own.
    return service() ? service()->state() : CallServiceState::initial();
}

bool CallPageViewModel::isShown() const
{
    return call_page_route::isShown(container(), routeEntry());
}

QString CallPageViewModel::layout() const
{
    const CallServiceState &state = callState();
    if (!state.callInfo || !state.isActive())
        return QStringLiteral("blank");
    // A video call that is not yet connected stays in the centred layout, like a voice call.
    if (state.callInfo->type == CallType::Video && state.state == CallState::Connected)
        return QStringLiteral("video");
    return QStringLiteral("centred");
}

QString CallPageViewModel::statusLabel() const
{
    return call_status::label(callState().state, isVideo() ? CallType::Video : CallType::Voice);
}

RtcVideoView *CallPageViewModel::remoteView() const
{
    const CallServiceState &state = callState();
    const bool remoteKnown = state.callInfo && state.callInfo->remoteRtcUserId && !state.callInfo->remoteRtcUserId->isEmpty();
    if (layout() != QLatin1String("video") || !remoteKnown || !state.isRemoteVideoEnabled || !service())
        return nullptr;
    // Asks for a new view when the kept one was destroyed, which makes the QPointer null, or when
    // it belongs to another remote user id.
    if (!m_remoteView || m_remoteView->roomUserId() != *state.callInfo->remoteRtcUserId)
        m_remoteView = service()->getRemoteView();
    return m_remoteView;
}

RtcVideoView *CallPageViewModel::localView() const
{
    if (layout() != QLatin1String("video") || !callState().isVideoEnabled || !service())
        return nullptr;
    if (!m_localView)
        m_localView = service()->getLocalView();
    return m_localView;
}

QString CallPageViewModel::remotePlaceholderGlyph() const
{
    return callState().callInfo && callState().callInfo->remoteRtcUserId ? QStringLiteral("videocam_off")
                                                                         : QStringLiteral("hourglass");
}

QString CallPageViewModel::remotePlaceholderText() const
{
    return callState().callInfo && callState().callInfo->remoteRtcUserId ? QStringLiteral("对方已关闭摄像头")
                                                                         : QStringLiteral("等待对方接听...");
}

void CallPageViewModel::rebuild()
{
    const CallServiceState &state = callState();
    if (!state.callInfo || !state.isActive()) {
        closeOnce();
    } else if (state.state == CallState::Connected && !m_ticker->isActive() && !m_tickerWaitsForFrame) {
        // Set before the wait, as the ticker is still inactive until the frame comes and further
        // state changes would queue a second start.
        m_tickerWaitsForFrame = true;
        afterFrame([this] {
            m_tickerWaitsForFrame = false;
            // The connected callback may have started the ticker during the wait; starting it
            // again would set the count back to zero.
            if (isShown() && !m_ticker->isActive())
                startTimer();
        });
    }
    Q_EMIT changed();
}

void CallPageViewModel::setupCallListener()
{
    const std::shared_ptr<CallService> current = m_call.get();
    if (!current)
        return;
    m_listened = current;
    if (current->state().isActive())
        current->restoreCall();
    // Covers a call that connected before the callback below was set.
    if (current->state().state == CallState::Connected)
        startTimer();
    // The service can outlive the page, so the callbacks hold a guarded pointer and not this.
    const QPointer<CallPageViewModel> self(this);
    current->setOnCallConnected([self] {
        if (self && self->isShown())
            self->startTimer();
    });
    current->setOnCallEnded([self](const QString &) {
        if (!self)
            return;
        self->m_ticker->cancel();
        self->closeOnce();
    });
}

void CallPageViewModel::startTimer()
{
    m_ticker->cancel();
    m_elapsedSeconds = 0;
    Q_EMIT durationChanged();
    m_ticker->start(kTick, [this] { tick(); });
}

void CallPageViewModel::tick()
{
    // The next tick is armed before the test, so the timer runs on while the page is off the stack
    // but the count stands still.
    m_ticker->start(kTick, [this] { tick(); });
    if (!isShown())
        return;
    ++m_elapsedSeconds;
    Q_EMIT durationChanged();
}

void CallPageViewModel::closeOnce()
{
    if (m_closing)
        return;
    // Never cleared again: the state change and the ended callback can both report the same end,
    // and the first one queues the close.
    m_closing = true;
    afterFrame([this] {
        // The page may have gone during the wait, for example through minimize.
        if (isShown())
            close();
    });
}

void CallPageViewModel::afterFrame(std::function<void()> step)
{
    if (m_frames)
        m_frames->afterNextFrame(m_window, this, std::move(step), call_page_route::kFrameLimit);
}

void CallPageViewModel::toggleMute()
{
    Haptics::system().selectionClick();
    if (service())
        service()->toggleMute();
}

void CallPageViewModel::toggleVideo()
{
    Haptics::system().selectionClick();
    if (service())
        service()->toggleVideo();
}

void CallPageViewModel::endCall()
{
    Haptics::system().mediumImpact();
    CallService *calls = service();
    if (!calls)
        return;
    // Both requests run detached and their result is not awaited here; closing is left to rebuild
    // and the ended callback.
    if (call_status::endCancels(calls->state().state))
        startDetached(calls->cancelCall());
    else
        startDetached(calls->endCall());
}

void CallPageViewModel::minimize()
{
    Haptics::system().selectionClick();
    if (service())
        service()->minimizeCall();
    // Closes without closeOnce's wait for a frame, and also when there is no service.
    close();
}

} // namespace lanmere
