#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/services/rtc/rtc_camera_device.h"
#include "core/services/rtc/rtc_receive_policy.h"

namespace lanmere {

// What the SDK reports, on the event loop.
class RtcSdkListener
{
public:
    virtual ~RtcSdkListener() = default;

    virtual void onError(int code, const QString &message) = 0;
    // 1 or more: entered; below 1: the error code.
    virtual void onEnterRoom(qint64 result) = 0;
    virtual void onExitRoom(int reason) = 0;
    virtual void onRemoteUserEnterRoom(const QString &userId) = 0;
    virtual void onRemoteUserLeaveRoom(const QString &userId, int reason) = 0;
    virtual void onUserVideoAvailable(const QString &userId, bool available) = 0;
    virtual void onUserAudioAvailable(const QString &userId, bool available) = 0;
};

// How a room is entered.
struct RtcEnterRoomParams
{
    enum class Role { Anchor, Audience };
    enum class Scene { VideoCall, AudioCall };

    qint64 sdkAppId = 0;
    QString userId;
    QString userSig;
    quint32 roomId = 0;
    QString strRoomId;
    Role role = Role::Anchor;
    QString streamId;
    QString userDefineRecordId;
    QString privateMapKey;
    QString businessInfo;
};

struct RtcSdkCamera
{
    QString deviceName;
    QString deviceId;
};

// The cameras as the adapters list them: one without an id is left out, one without a name
// is "未命名摄像头".
inline QList<RtcCameraDevice> listedCameras(const QList<RtcSdkCamera> &cameras)
{
    QList<RtcCameraDevice> devices;
    for (const RtcSdkCamera &camera : cameras) {
        if (!camera.deviceId.isEmpty())
            devices.append({camera.deviceId, camera.deviceName.isEmpty() ? kUnnamedCameraName : camera.deviceName});
    }
    return devices;
}

// The process-wide real-time audio/video SDK, as far as the media adapter uses it. Calls and
// meetings each drive it through an adapter of their own, each with its own listener. No
// such SDK is available to this build; tests stand one in.
class RtcSdk
{
public:
    virtual ~RtcSdk() = default;

    virtual void addListener(RtcSdkListener *listener) = 0;
    virtual void removeListener(RtcSdkListener *listener) = 0;
    virtual void setDefaultStreamRecvMode(bool audio, bool video) = 0;
    virtual void enterRoom(const RtcEnterRoomParams &params, RtcEnterRoomParams::Scene scene) = 0;
    virtual void exitRoom() = 0;
    virtual void startLocalAudio() = 0;
    virtual void stopLocalAudio() = 0;
    virtual void muteLocalAudio(bool mute) = 0;
    virtual void startLocalPreview(bool frontCamera, qint64 viewId) = 0;
    virtual void stopLocalPreview() = 0;
    virtual void muteLocalVideoBigStream(bool mute) = 0;
    virtual void startRemoteViewBigStream(const QString &userId, qint64 viewId) = 0;
    virtual void stopRemoteViewBigStream(const QString &userId) = 0;
    // The device manager. The camera list may fail: it throws, and the adapter lets it through.
    virtual QCoro::Task<QList<RtcSdkCamera>> cameraDevices() = 0;
    // 0 is success.
    virtual int setCurrentCameraDevice(const QString &deviceId) = 0;
    virtual bool isFrontCamera() = 0;
    virtual void switchCamera(bool front) = 0;
};

// The SDK's shared instance, obtained asynchronously.
using RtcSdkInstance = std::function<QCoro::Task<RtcSdk *>()>;

} // namespace lanmere
