#pragma once

#include <functional>

#include "core/services/rtc/rtc_media_adapter.h"
#include "core/services/rtc/rtc_sdk.h"

namespace lanmere {

// The adapter of a build without a media runtime: nothing can be initialised or joined
// ("音视频服务未启用"), leaving ends at once, there are no views, and only the no-camera
// choice can be selected. The cameras listed are the system's real ones.
class UnavailableRtcAdapter final : public RtcMediaAdapter
{
public:
    using CameraSource = std::function<QList<RtcSdkCamera>()>;

    UnavailableRtcAdapter(RtcMediaCallbacks callbacks, CameraSource cameras);

    QCoro::Task<RtcOutcome> initialize(RTCCredentials credentials) override;
    QCoro::Task<RtcOutcome> join(RTCMediaMode mode) override;
    QCoro::Task<> setMuted(bool) override { co_return; }
    QCoro::Task<> setVideoEnabled(bool) override { co_return; }
    QCoro::Task<> switchCamera() override { co_return; }
    QCoro::Task<std::optional<QList<RtcCameraDevice>>> getCameraDevices() override;
    QCoro::Task<bool> selectCamera(RtcCameraSelection selection) override;
    RtcVideoView *buildLocalView() override { return nullptr; }
    RtcVideoView *buildRemoteView(QString) override { return nullptr; }
    QCoro::Task<> leave() override { co_return; }

private:
    CameraSource m_cameras;
};

} // namespace lanmere
