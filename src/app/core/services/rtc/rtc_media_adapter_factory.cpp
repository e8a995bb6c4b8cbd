/*
 * Decides which media adapter a room stay gets, by whether the factory holds a callable for
 * obtaining the SDK. The provider registers a factory without one, fed by the system's camera
 * list.
 */
#include "core/services/rtc/rtc_media_adapter_factory.h"

#include "core/platform/multimedia_module.h"
#include "core/services/rtc/sdk_rtc_media_adapter.h"
#include "core/services/rtc/unavailable_rtc_adapter.h"
#include "core/state/provider_container.h"

namespace lanmere {

RtcMediaAdapterFactory::RtcMediaAdapterFactory(RtcSdkInstance sdk, Scheduler &scheduler, CameraSource cameras)
    : m_sdk(std::move(sdk)), m_scheduler(scheduler), m_cameras(std::move(cameras))
{
}

std::shared_ptr<RtcMediaAdapter> RtcMediaAdapterFactory::createRtcMediaAdapter(RtcMediaCallbacks callbacks) const
{
    // Tests only that a callable is set; the SDK itself is not requested here.
    if (m_sdk)
        return std::make_shared<SdkRtcMediaAdapter>(std::move(callbacks), m_sdk, m_scheduler);
    return std::make_shared<UnavailableRtcAdapter>(std::move(callbacks), m_cameras);
}

QList<RtcSdkCamera> systemCameras()
{
    QList<RtcSdkCamera> cameras;
    // Both fields are strings, so a swapped order would still compile: the name comes first, then
    // the id.
    for (const multimedia_module::VideoInput &input : multimedia_module::videoInputs())
        cameras.append({input.description, input.id});
    return cameras;
}

const Provider<RtcMediaAdapterFactory> rtcMediaAdapterFactoryProvider{
    "rtcMediaAdapterFactory", [](ProviderContainer &container) {
        return std::make_shared<RtcMediaAdapterFactory>(RtcSdkInstance(), container.scheduler(), &systemCameras);
    }};

} // namespace lanmere
