#pragma once

#include <memory>

#include "core/services/rtc/rtc_media_adapter.h"
#include "core/services/rtc/rtc_sdk.h"
#include "core/state/provider.h"

namespace lanmere {

// Makes the media adapters of calls and meetings (one per stay in a room) and tells whether
// a media runtime exists at all. Without an SDK, which this build never has, every adapter is
// an UnavailableRtcAdapter; tests give an SDK of their own.
class RtcMediaAdapterFactory
{
public:
    using CameraSource = std::function<QList<RtcSdkCamera>()>;

    // No SDK: the honest unavailable adapter, listing the system's cameras from `cameras`.
    RtcMediaAdapterFactory(RtcSdkInstance sdk, Scheduler &scheduler, CameraSource cameras = {});

    bool hasMediaRuntime() const { return bool(m_sdk); }
    std::shared_ptr<RtcMediaAdapter> createRtcMediaAdapter(RtcMediaCallbacks callbacks = {}) const;

private:
    RtcSdkInstance m_sdk;
    Scheduler &m_scheduler;
    CameraSource m_cameras;
};

// The cameras the system has, through Qt Multimedia (none when it cannot be loaded).
QList<RtcSdkCamera> systemCameras();

extern const Provider<RtcMediaAdapterFactory> rtcMediaAdapterFactoryProvider;

} // namespace lanmere
