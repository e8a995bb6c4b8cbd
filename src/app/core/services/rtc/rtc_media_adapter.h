#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/rtc/rtc_camera_device.h"
#include "core/services/rtc/rtc_credentials.h"
#include "core/services/rtc/rtc_error.h"
#include "core/services/rtc/rtc_receive_policy.h"
#include "core/services/rtc/rtc_video_view.h"

namespace lanmere {

// What an adapter tells its owner, each optional.
struct RtcMediaCallbacks
{
    std::function<void()> onJoined;
    std::function<void(const QString &rtcUserId)> onRemoteUserJoined;
    std::function<void(const QString &rtcUserId)> onRemoteUserLeft;
    std::function<void(const QString &rtcUserId, bool available)> onRemoteAudioAvailable;
    std::function<void(const QString &rtcUserId, bool available)> onRemoteVideoAvailable;
    std::function<void(const RtcError &error)> onError;
};

// None when the step worked.
using RtcOutcome = std::optional<RtcError>;

// The media side of one stay in a media room (a call, or a meeting visit): made,
// initialised, optionally given a camera, joined, driven, left. Calls and meetings never
// touch the SDK but through this.
class RtcMediaAdapter
{
public:
    explicit RtcMediaAdapter(RtcMediaCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}
    virtual ~RtcMediaAdapter() = default;
    RtcMediaAdapter(const RtcMediaAdapter &) = delete;
    RtcMediaAdapter &operator=(const RtcMediaAdapter &) = delete;

    virtual QCoro::Task<RtcOutcome> initialize(RTCCredentials credentials) = 0;
    virtual QCoro::Task<RtcOutcome> join(RTCMediaMode mode) = 0;
    virtual QCoro::Task<> setMuted(bool muted) = 0;
    virtual QCoro::Task<> setVideoEnabled(bool enabled) = 0;
    virtual QCoro::Task<> switchCamera() = 0;
    // None when the cameras cannot be listed.
    virtual QCoro::Task<std::optional<QList<RtcCameraDevice>>> getCameraDevices() = 0;
    virtual QCoro::Task<bool> selectCamera(RtcCameraSelection selection) = 0;
    // The views stay the adapter's; null when it has none to give.
    virtual RtcVideoView *buildLocalView() = 0;
    virtual RtcVideoView *buildRemoteView(QString rtcUserId) = 0;
    // Never fails; a second call while one runs joins it.
    virtual QCoro::Task<> leave() = 0;

protected:
    const RtcMediaCallbacks &callbacks() const { return m_callbacks; }

private:
    RtcMediaCallbacks m_callbacks;
};

} // namespace lanmere
