#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// Makes the still a video message shows before it plays.
class VideoThumbnailer
{
public:
    virtual ~VideoThumbnailer() = default;

    // A JPEG of the frame at 0 ms, at most 320 px wide (height by the aspect ratio), quality
    // 75, written in `folder`; nothing when none can be made.
    virtual QCoro::Task<std::optional<QString>> thumbnail(QString videoPath, QString folder) = 0;

    // The platform's; this build has no frame grabber, so it makes none.
    static VideoThumbnailer &platform();
};

} // namespace lanmere
