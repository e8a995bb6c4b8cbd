#include "features/chat/services/camera_capture.h"

#include "core/state/provider_container.h"

namespace lanmere {

QCoro::Task<std::optional<QString>> UnavailableCameraCapture::takePhoto()
{
    // What the error hooks would print for a capture without a source; the caller shows nothing.
    qWarning("CameraCapture: this build has no camera source");
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> UnavailableCameraCapture::recordVideo()
{
    co_return std::nullopt;
}

const Provider<CameraCapture> cameraCaptureProvider{
    "cameraCapture", [](ProviderContainer &) { return std::make_shared<UnavailableCameraCapture>(); }};

} // namespace lanmere
