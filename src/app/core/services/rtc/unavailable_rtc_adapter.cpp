/*
 * Answers every media request without a runtime: initialize and join fail with the same error,
 * while cameras can still be listed.
 */
#include "core/services/rtc/unavailable_rtc_adapter.h"

namespace lanmere {

UnavailableRtcAdapter::UnavailableRtcAdapter(RtcMediaCallbacks callbacks, CameraSource cameras)
    : RtcMediaAdapter(std::move(callbacks)), m_cameras(std::move(cameras))
{
}

QCoro::Task<RtcOutcome> UnavailableRtcAdapter::initialize(RTCCredentials)
{
    co_return RtcError::unavailable();
}

QCoro::Task<RtcOutcome> UnavailableRtcAdapter::join(RTCMediaMode)
{
    co_return RtcError::unavailable();
}

QCoro::Task<std::optional<QList<RtcCameraDevice>>> UnavailableRtcAdapter::getCameraDevices()
{
    // Without a camera source the list is made from no cameras, so the caller gets a list and not
    // the "could not be listed" answer.
    co_return listedCameras(m_cameras ? m_cameras() : QList<RtcSdkCamera>());
}

QCoro::Task<bool> UnavailableRtcAdapter::selectCamera(RtcCameraSelection selection)
{
    co_return selection == RtcCameraSelection::noCamera();
}

} // namespace lanmere
