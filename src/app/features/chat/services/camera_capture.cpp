/*
 * Binds the camera interface to its page-based implementation, built from the camera sources and
 * capture pages the container supplies, so users of the provider depend on CameraCapture alone.
 */
#include "features/chat/services/camera_capture.h"

#include "core/platform/camera_source.h"
#include "core/state/provider_container.h"
#include "features/chat/services/page_camera_capture.h"
#include "shared/widgets/camera_capture_pages.h"

namespace lanmere {

const Provider<CameraCapture> cameraCaptureProvider{"cameraCapture", [](ProviderContainer &container) {
    return std::make_shared<PageCameraCapture>(container.read(cameraSourcesProvider),
                                               container.read(cameraCapturePagesProvider));
}};

} // namespace lanmere
