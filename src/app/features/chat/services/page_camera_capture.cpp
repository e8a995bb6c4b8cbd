/*
 * Turns photo and video calls into requests for the capture page and hands back the path it
 * yields, if any. The public methods only fill in a request; one shared coroutine checks for a
 * camera and opens the page.
 */
#include "features/chat/services/page_camera_capture.h"

#include "core/platform/camera_source.h"
#include "shared/widgets/camera_capture_pages.h"

namespace lanmere {

namespace {

// Takes the shared pointers by value, so the coroutine keeps both objects alive even if the
// PageCameraCapture that started it is destroyed meanwhile.
QCoro::Task<std::optional<QString>> capture(std::shared_ptr<CameraSources> sources,
                                            std::shared_ptr<CameraCapturePages> pages, CameraCaptureRequest request)
{
    // Asked at each capture, since a camera may be unplugged after isAvailable was called.
    if (!sources->hasCamera()) {
        // What the error hooks would print for a capture without a source; the caller shows nothing.
        qWarning("CameraCapture: the system lists no camera");
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> capturing = pages->open(request);
    co_return co_await std::move(capturing);
}

} // namespace

PageCameraCapture::PageCameraCapture(std::shared_ptr<CameraSources> sources, std::shared_ptr<CameraCapturePages> pages)
    : m_sources(std::move(sources)), m_pages(std::move(pages))
{
}

bool PageCameraCapture::isAvailable() const
{
    return m_sources->hasCamera();
}

QCoro::Task<std::optional<QString>> PageCameraCapture::takePhoto()
{
    return takePhoto(kPhotoQuality, QSize(kPhotoSide, kPhotoSide));
}

QCoro::Task<std::optional<QString>> PageCameraCapture::takePhoto(int quality, QSize maxSize)
{
    CameraCaptureRequest request;
    request.quality = quality;
    request.maxSize = maxSize;
    return capture(m_sources, m_pages, request);
}

QCoro::Task<std::optional<QString>> PageCameraCapture::recordVideo()
{
    // Quality and size stay at the request's own defaults, as the photo settings aren't applied
    // here.
    CameraCaptureRequest request;
    request.video = true;
    return capture(m_sources, m_pages, request);
}

} // namespace lanmere
