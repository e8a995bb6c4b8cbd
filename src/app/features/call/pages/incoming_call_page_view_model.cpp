/*
 * Runs the ringing page until its call is answered, rejected or gone. attach subscribes to the
 * call service and makes the timer that onInputsReady then needs for the vibration. Accepting
 * takes two steps, the camera choice and then the answer, and only the second marks the page busy,
 * so a call that stops ringing during the camera step still closes the page. While busy, state
 * changes leave the page alone and the continuation of the answer or rejection decides what
 * happens to it.
 */
#include "features/call/pages/incoming_call_page_view_model.h"

#include <exception>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/notification_sound_service/alert_tone_player.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/call/pages/call_page_route.h"
#include "features/call/providers/ringtone_player_provider.h"
#include "features/call/widgets/desktop_camera_call_setup.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

IncomingCallPageViewModel::IncomingCallPageViewModel(QObject *parent) : ViewModel(parent) {}

IncomingCallPageViewModel::~IncomingCallPageViewModel()
{
    // The page can be destroyed without passing through closeNow, and the timer's callback holds a
    // bare pointer to this object.
    stopRinging();
}

void IncomingCallPageViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void IncomingCallPageViewModel::setCallId(const QVariant &id)
{
    m_callId = id;
    Q_EMIT inputsChanged();
}

void IncomingCallPageViewModel::setCallerName(const QString &name)
{
    m_callerName = name;
    Q_EMIT inputsChanged();
}

void IncomingCallPageViewModel::setCallType(const QString &type)
{
    m_type = callTypeFromText(type);
    Q_EMIT inputsChanged();
}

void IncomingCallPageViewModel::setAvatar(const QString &avatar)
{
    m_avatar = avatar;
    Q_EMIT inputsChanged();
}

void IncomingCallPageViewModel::setCallerId(const QString &id)
{
    m_callerId = id;
    Q_EMIT inputsChanged();
}

void IncomingCallPageViewModel::attach(ProviderContainer &container)
{
    // Read before subscribing, because closeAfterFrame gives up when there is no frame clock.
    m_frames = container.read(frameClockProvider);
    m_vibration = std::make_unique<SingleTimer>(container.scheduler());
    m_call.follow(container, callServiceProvider, this, [this] { onCallChanged(); });
}

void IncomingCallPageViewModel::onInputsReady()
{
    // A player that names no device (or fails) leaves the page ringing silently.
    if (const std::shared_ptr<RingtonePlayers> players = container()->read(ringtonePlayersProvider); players->create) {
        m_player = players->create();
        if (m_player)
            m_player->playLooping(RingtonePlayers::kRingtone);
    }
    startVibration();
}

void IncomingCallPageViewModel::onFirstFrameShown()
{
    // A page opened for a call that already stopped ringing closes at once.
    if (!ringsStill() && !busy())
        closeNow();
}

bool IncomingCallPageViewModel::isShown() const
{
    return call_page_route::isShown(container(), routeEntry());
}

bool IncomingCallPageViewModel::ringsStill() const
{
    return m_call.get() && m_call->state().state == CallState::Incoming;
}

bool IncomingCallPageViewModel::vibrating() const
{
    return m_vibration && m_vibration->isActive();
}

void IncomingCallPageViewModel::onCallChanged()
{
    // While busy the state may leave Incoming because of the user's own press; closing here would
    // take the page away before onAnswered or the rejection's continuation has dealt with it.
    if (!ringsStill() && !busy())
        closeAfterFrame();
}

void IncomingCallPageViewModel::startVibration()
{
    Haptics::system().heavyImpact();
    // The timer is started again from its own callback, giving pulses at 0, 1500, 3000 ms and so
    // on until stopRinging cancels it.
    m_vibration->start(kVibrationPeriod, [this] { startVibration(); });
}

void IncomingCallPageViewModel::stopRinging()
{
    // Either member may still be null if the page goes before it was set up. Calls can also
    // repeat: a failed answer stops the ringing in afterCameraStep, again in closeNow and once
    // more in the destructor.
    if (m_vibration)
        m_vibration->cancel();
    if (m_player)
        m_player->stop();
}

void IncomingCallPageViewModel::closeNow()
{
    // The dialog id below is zeroed as it is handed over, so a second pass through here does not
    // close the same dialog again.
    stopRinging();
    // The dialog answers as cancelled, so the answer it was opened for goes no further.
    if (m_cameraDialog != 0)
        container()->read(appDialogsProvider)->close(std::exchange(m_cameraDialog, 0));
    // The page may have left the screen already, and then there is nothing to close.
    if (isShown())
        close();
}

void IncomingCallPageViewModel::closeAfterFrame()
{
    // Several state changes before the next frame lead to one scheduled close.
    if (m_closeScheduled || !m_frames)
        return;
    m_closeScheduled = true;
    m_frames->afterNextFrame(
        m_window, this,
        [this] {
            m_closeScheduled = false;
            // Checked again because things can change while waiting for the frame: an answer may
            // have begun, or the call may be ringing once more.
            if (!ringsStill() && !busy())
                closeNow();
        },
        call_page_route::kFrameLimit);
}

void IncomingCallPageViewModel::reject()
{
    if (busy() || !m_call.get())
        return;
    // Set before the request starts, so a second press returns early and a state change during the
    // rejection schedules no close of its own.
    setBusy(true);
    Haptics::system().mediumImpact();
    stopRinging();
    run(m_call->rejectCall(), [this] {
        if (isShown())
            close();
    });
}

void IncomingCallPageViewModel::accept()
{
    // m_preparing blocks a second press during the camera step without setting busy, which would
    // keep the page open after the caller gave up.
    if (busy() || m_preparing || !m_call.get())
        return;
    m_preparing = true;
    // The callbacks below travel with the camera coroutine and may run after the page is
    // destroyed; the QPointer then reads null and isShown answers false.
    const QPointer<IncomingCallPageViewModel> self(this);
    DesktopCameraCaller caller;
    caller.container = container();
    caller.isShown = [self] { return self && self->isShown(); };
    caller.onDialogShown = [self](int dialog) {
        if (self)
            self->m_cameraDialog = dialog;
    };
    run(prepareDesktopVideoCamera(std::move(caller), m_call.get(), m_type), [this](bool goOn) { afterCameraStep(goOn); });
}

void IncomingCallPageViewModel::afterCameraStep(bool goOn)
{
    // Both are reset before the early return: a cancelled dialog must leave accept usable, and a
    // stale id would make closeNow close a dialog that has already answered.
    m_preparing = false;
    m_cameraDialog = 0;
    if (!goOn || !isShown())
        return;
    setBusy(true);
    Haptics::system().mediumImpact();
    stopRinging();
    run(answer(m_call.get()), [this](Answer outcome) { onAnswered(outcome); });
}

// Static, with the service taken by value, so the coroutine keeps the service alive and touches
// nothing of the page while suspended. Exceptions become an outcome of their own, which lets
// onAnswered tell a refusal from an error.
QCoro::Task<IncomingCallPageViewModel::Answer> IncomingCallPageViewModel::answer(std::shared_ptr<CallService> service)
{
    try {
        QCoro::Task<bool> accepting = service->acceptCall();
        const bool accepted = co_await std::move(accepting);
        co_return accepted ? Answer::accepted : Answer::refused;
    } catch (const std::exception &) {
        co_return Answer::threw;
    }
}

void IncomingCallPageViewModel::onAnswered(Answer outcome)
{
    if (!isShown())
        return;
    ProviderContainer &owner = *container();
    if (outcome == Answer::accepted) {
        // Busy stays set here, since this page gives up its place to the call page.
        call_page_route::replaceTop(*owner.read(appRouterProvider));
        return;
    }
    // Cleared before the ringing check at the end, so the buttons work again if the call still
    // rings and later state changes can close the page.
    setBusy(false);
    const std::optional<QString> &reason = m_call->state().errorMessage;
    // An exception gets the fixed error text even if the service holds a message; a refusal
    // prefers the service's message and falls back when it is absent or empty. The text is copied
    // before the page may close.
    const QString text = outcome == Answer::threw ? kAnswerErrorText
                         : reason && !reason->isEmpty() ? *reason
                                                        : kAnswerFailedText;
    // On the window's bar, which outlives this page when the call is over.
    owner.read(appSnackBarProvider)->plain(text);
    // Ready for another press while the call still rings; a failed answer that left the call
    // idle would otherwise keep the page vibrating for a call that is gone.
    if (ringsStill())
        startVibration();
    else
        closeNow();
}

} // namespace lanmere
