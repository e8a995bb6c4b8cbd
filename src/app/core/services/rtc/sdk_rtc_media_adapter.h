#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/services/api/one_shot.h"
#include "core/services/rtc/rtc_media_adapter.h"
#include "core/services/rtc/rtc_sdk.h"
#include "core/state/single_flight.h"
#include "core/utils/scheduler.h"

namespace lanmere {

// The adapter over the real-time audio/video SDK. Its listener is made once and registered
// while the adapter is initialised; views attach when both the view and the room are there.
class SdkRtcMediaAdapter final : public RtcMediaAdapter, public std::enable_shared_from_this<SdkRtcMediaAdapter>
{
public:
    // How long leave() waits for the SDK's exit notice.
    static constexpr Scheduler::Duration kExitNoticeLimit{5000};

    static inline const QString kMissingCredentialsText = QStringLiteral("腾讯音视频参数缺失");
    static inline const QString kNotInitializedText = QStringLiteral("TRTC 尚未初始化");
    static inline const QString kEstablishingText = QStringLiteral("TRTC 通话正在建立");

    SdkRtcMediaAdapter(RtcMediaCallbacks callbacks, RtcSdkInstance instance, Scheduler &scheduler);
    ~SdkRtcMediaAdapter() override;

    QCoro::Task<RtcOutcome> initialize(RTCCredentials credentials) override;
    QCoro::Task<RtcOutcome> join(RTCMediaMode mode) override;
    QCoro::Task<> setMuted(bool muted) override;
    QCoro::Task<> setVideoEnabled(bool enabled) override;
    QCoro::Task<> switchCamera() override;
    QCoro::Task<std::optional<QList<RtcCameraDevice>>> getCameraDevices() override;
    QCoro::Task<bool> selectCamera(RtcCameraSelection selection) override;
    RtcVideoView *buildLocalView() override;
    RtcVideoView *buildRemoteView(QString rtcUserId) override;
    QCoro::Task<> leave() override;

private:
    class Listener;
    friend class Listener;

    QCoro::Task<RtcSdk *> cloud();
    void startLocalViewIfReady();
    void startRemoteViewIfReady(const QString &userId);
    void startPendingViews();
    static QCoro::Task<> leaveInternal(std::shared_ptr<SdkRtcMediaAdapter> self);

    void enterRoomResult(qint64 result);
    void exitRoom();
    void userVideoAvailable(const QString &userId, bool available);

    RtcSdkInstance m_instance;
    Scheduler &m_scheduler;
    RtcSdk *m_cloud = nullptr;
    std::unique_ptr<Listener> m_listener;
    bool m_listenerRegistered = false;
    std::optional<RTCCredentials> m_credentials;
    bool m_joined = false;
    bool m_inRoom = false;
    bool m_videoMode = false;
    std::shared_ptr<OneShot<bool>> m_exitCompleter;
    SingleFlight<void> m_leave;
    bool m_localVideoEnabled = true;
    std::optional<qint64> m_localViewId;
    std::map<QString, qint64> m_remoteViewIds;
    // Every view handed out lives as long as the adapter.
    std::vector<std::unique_ptr<RtcVideoView>> m_views;
    RtcVideoView *m_localView = nullptr;
    std::map<QString, RtcVideoView *> m_remoteViews;
};

} // namespace lanmere
