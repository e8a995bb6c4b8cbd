#pragma once

#include <QSize>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// The camera: a photo (quality 80, at most 1920 by 1920 px) or a video, as the file it wrote;
// nothing when the capture failed or was abandoned.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;

    // False where the system has no camera source at all, so a screen can say so at once.
    virtual bool isAvailable() const { return true; }

    virtual QCoro::Task<std::optional<QString>> takePhoto() = 0;
    virtual QCoro::Task<std::optional<QString>> recordVideo() = 0;
    // A photo at this JPEG quality and at most this size; a source without such settings
    // takes its usual photo.
    virtual QCoro::Task<std::optional<QString>> takePhoto(int quality, QSize maxSize)
    {
        Q_UNUSED(quality)
        Q_UNUSED(maxSize)
        return takePhoto();
    }
};

extern const Provider<CameraCapture> cameraCaptureProvider;

} // namespace lanmere
