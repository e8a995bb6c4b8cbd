/*
 * Defines the provider that builds the capture request service, whose save folder is set at
 * construction until setSaveFolder() replaces it.
 */
#include "shared/widgets/camera_capture_pages.h"

#include "core/utils/client_temp_folder.h"

namespace lanmere {

CameraCapturePages::CameraCapturePages() : m_saveFolder(clientTempFolder()) {}

const Provider<CameraCapturePages> cameraCapturePagesProvider{
    "cameraCapturePages", [](ProviderContainer &) { return std::make_shared<CameraCapturePages>(); }};

} // namespace lanmere
