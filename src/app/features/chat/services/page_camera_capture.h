#pragma once

#include <memory>

#include "features/chat/services/camera_capture.h"

namespace lanmere {

class CameraCapturePages;
class CameraSources;

// The camera through the capture page over the root view, where the system lists a camera;
// without one every capture ends at once without a file, as the screens expect of a platform
// without a camera source.
class PageCameraCapture final : public CameraCapture
{
public:
    // A photo's JPEG quality and largest side unless the caller asks otherwise.
    static constexpr int kPhotoQuality = 80;
    static constexpr int kPhotoSide = 1920;

    PageCameraCapture(std::shared_ptr<CameraSources> sources, std::shared_ptr<CameraCapturePages> pages);

    bool isAvailable() const override;
    QCoro::Task<std::optional<QString>> takePhoto() override;
    QCoro::Task<std::optional<QString>> takePhoto(int quality, QSize maxSize) override;
    QCoro::Task<std::optional<QString>> recordVideo() override;

private:
    std::shared_ptr<CameraSources> m_sources;
    std::shared_ptr<CameraCapturePages> m_pages;
};

} // namespace lanmere
