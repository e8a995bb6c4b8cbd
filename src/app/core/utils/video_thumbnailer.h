#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// Makes the still a video message shows before it plays.
class VideoThumbnailer
{
public:
    virtual ~VideoThumbnailer() = default;

    // The width video messages use.
    static constexpr int kMessageWidth = 320;

    // A JPEG of the frame at 0 ms, at most `maxWidth` px wide (height by the aspect ratio),
    // quality 75, written in `folder`; nothing when none can be made.
    virtual QCoro::Task<std::optional<QString>> thumbnail(QString videoPath, QString folder, int maxWidth) = 0;

    // The platform's; this build has no frame grabber, so it makes none.
    static VideoThumbnailer &platform();
};

// The platform's thumbnailer, for screens that take it from their container.
extern const Provider<VideoThumbnailer> videoThumbnailerProvider;

} // namespace lanmere
