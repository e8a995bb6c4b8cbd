#include "features/chat/services/camera_capture.h"

#include "core/state/provider_container.h"

namespace lanmere {

QCoro::Task<std::optional<QString>> UnavailableCameraCapture::takePhoto()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> UnavailableCameraCapture::recordVideo()
{
    co_return std::nullopt;
}

const Provider<CameraCapture> cameraCaptureProvider{
    "cameraCapture", [](ProviderContainer &) { return std::make_shared<UnavailableCameraCapture>(); }};

} // namespace lanmere
