#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/call_service.h"
#include "core/utils/scheduler.h"
#include "features/call/pages/call_status.h"
#include "shared/widgets/floating_card_view_model.h"

namespace lanmere {

// The floating card of a minimised call, made anew at each minimising: the peer, the time
// since the connection (whole seconds, then a one-second ticker), the microphone, hang up,
// and the way back to the call page. It is dragged within the window: its left edge stays in
// [0, width − 160], its top in [top inset, height − 100]. A resized window moves it only at
// the next drag.
class CallOverlayViewModel : public lanmere::FloatingCardViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString peerName READ peerName NOTIFY changed)
    Q_PROPERTY(QString peerAvatar READ peerAvatar NOTIFY changed)
    Q_PROPERTY(QString peerId READ peerId NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
public:
    static constexpr QPointF kStart{20, 100};
    static constexpr qreal kWidth = 160;
    // How much of the window stays below the card's top edge at the least.
    static constexpr qreal kRoomBelow = 100;
    static constexpr Scheduler::Duration kTick{1000};

    explicit CallOverlayViewModel(QObject *parent = nullptr);
    ~CallOverlayViewModel() override;

    QString peerName() const { return CallPeer::of(callState()).name; }
    QString peerAvatar() const { return CallPeer::of(callState()).avatar; }
    QString peerId() const { return CallPeer::of(callState()).id; }
    bool isVideo() const { return CallPeer::of(callState()).isVideo; }
    bool muted() const { return callState().isMuted; }
    QString durationText() const;
    int elapsedSeconds() const { return m_elapsedSeconds; }

    // The card's top-left corner kept inside a window of `window` size below `topInset`.
    static QPointF clamp(QPointF position, QSizeF window, qreal topInset);

    // Back to the call page: the card goes, the pages above the call page (or above the first
    // page) are popped, and a call page is pushed where none was open.
    Q_INVOKABLE void open();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void hangUp();

Q_SIGNALS:
    void changed();
    void durationChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    const CallServiceState &callState() const;
    void tick();

    StateFeed<CallService> m_call;
    std::unique_ptr<SingleTimer> m_ticker;
    int m_elapsedSeconds = 0;
};

} // namespace lanmere
