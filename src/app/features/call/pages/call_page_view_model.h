#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/call_service.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/call/pages/call_status.h"

namespace lanmere {

class FrameClock;
class RtcVideoView;

// The screen of the one active call, drawn from the call service's state: black (and closed
// after that frame) without a call, the centred layout, or the video layout of a connected
// video call. Its duration counts from the moment its ticker starts, not from the
// connection. Every action goes to the call service; the page closes when the call ends, at
// most once, and never a page above or below its own.
class CallPageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // "blank", "centred" or "video".
    Q_PROPERTY(QString layout READ layout NOTIFY changed)
    Q_PROPERTY(QString peerName READ peerName NOTIFY changed)
    Q_PROPERTY(QString peerAvatar READ peerAvatar NOTIFY changed)
    Q_PROPERTY(QString peerId READ peerId NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    // The avatar and the dots pulse from the first frame on, until the call connects.
    Q_PROPERTY(bool pulsing READ pulsing NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    Q_PROPERTY(lanmere::CallControl muteControl READ muteControl NOTIFY changed)
    Q_PROPERTY(lanmere::CallControl videoControl READ videoControl NOTIFY changed)
    Q_PROPERTY(lanmere::CallControl compactMuteControl READ compactMuteControl NOTIFY changed)
    Q_PROPERTY(lanmere::CallControl compactVideoControl READ compactVideoControl NOTIFY changed)
    Q_PROPERTY(QString endLabel READ endLabel NOTIFY changed)
    // The pictures of the video layout; null where a placeholder stands instead, and outside it.
    Q_PROPERTY(lanmere::RtcVideoView *remoteView READ remoteView NOTIFY changed)
    Q_PROPERTY(lanmere::RtcVideoView *localView READ localView NOTIFY changed)
    Q_PROPERTY(QString remotePlaceholderGlyph READ remotePlaceholderGlyph NOTIFY changed)
    Q_PROPERTY(QString remotePlaceholderText READ remotePlaceholderText NOTIFY changed)
    Q_PROPERTY(QString localPlaceholderText READ localPlaceholderText CONSTANT)
public:
    static constexpr Scheduler::Duration kTick{1000};

    explicit CallPageViewModel(QObject *parent = nullptr);
    ~CallPageViewModel() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    QString layout() const;
    QString peerName() const { return CallPeer::of(callState()).name; }
    QString peerAvatar() const { return CallPeer::of(callState()).avatar; }
    QString peerId() const { return CallPeer::of(callState()).id; }
    bool isVideo() const { return CallPeer::of(callState()).isVideo; }
    bool connected() const { return callState().state == CallState::Connected; }
    bool pulsing() const { return m_pulseCreated && !connected(); }
    QString statusLabel() const;
    QString durationText() const { return call_status::formatDuration(m_elapsedSeconds); }
    CallControl muteControl() const { return call_status::muteControl(callState().isMuted); }
    CallControl videoControl() const { return call_status::videoControl(callState().isVideoEnabled); }
    CallControl compactMuteControl() const { return call_status::compactMuteControl(callState().isMuted); }
    CallControl compactVideoControl() const { return call_status::compactVideoControl(callState().isVideoEnabled); }
    QString endLabel() const { return call_status::endLabel(callState().state); }
    RtcVideoView *remoteView() const;
    RtcVideoView *localView() const;
    QString remotePlaceholderGlyph() const;
    QString remotePlaceholderText() const;
    QString localPlaceholderText() const { return QStringLiteral("摄像头已关闭"); }
    int elapsedSeconds() const { return m_elapsedSeconds; }

    // The status's dots for the pulse's value (one before the pulse exists).
    Q_INVOKABLE QString dots(double pulse) const { return call_status::dots(pulse); }

    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleVideo();
    // "挂断" ends the call, "取消" (while it is outgoing) cancels it; the page closes when the
    // service reports the end.
    Q_INVOKABLE void endCall();
    // The call goes on as the floating card; this page closes.
    Q_INVOKABLE void minimize();

Q_SIGNALS:
    void windowChanged();
    void changed();
    void durationChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onFirstFrameShown() override;

private:
    const CallServiceState &callState() const;
    CallService *service() const { return m_call.get().get(); }
    bool isShown() const;
    // What every change of the call's state redraws, and what it starts.
    void rebuild();
    void setupCallListener();
    void startTimer();
    void tick();
    void closeOnce();
    void afterFrame(std::function<void()> step);

    StateFeed<CallService> m_call;
    // The service the page's two callbacks were given to, cleared from it when the page goes.
    std::weak_ptr<CallService> m_listened;
    std::shared_ptr<FrameClock> m_frames;
    std::unique_ptr<SingleTimer> m_ticker;
    QPointer<QQuickWindow> m_window;
    // Each view the service hands out is a new one, started once its surface reports: the page
    // asks once and keeps it while the call's media lasts.
    mutable QPointer<RtcVideoView> m_remoteView;
    mutable QPointer<RtcVideoView> m_localView;
    int m_elapsedSeconds = 0;
    bool m_pulseCreated = false;
    bool m_closing = false;
    bool m_tickerWaitsForFrame = false;
};

} // namespace lanmere
