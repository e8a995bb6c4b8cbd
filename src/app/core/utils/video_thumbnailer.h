#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/state/provider.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class VideoFrameGrab;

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

    // The platform's: the first frame through the multimedia library's player.
    static VideoThumbnailer &platform();
};

// The thumbnailer over a frame grab: the first frame the grab gives within the time limit,
// scaled and encoded off the UI thread into a file of its own in the folder. A file that gives
// no frame in time (no video stream, a stalled read) gives nothing, and its grab is dropped.
class FrameVideoThumbnailer final : public VideoThumbnailer
{
public:
    using GrabFactory = std::function<std::unique_ptr<VideoFrameGrab>()>;
    static constexpr Scheduler::Duration kTimeLimit{8000};
    static constexpr int kQuality = 75;

    // Without a scheduler the process's own is used at each call.
    explicit FrameVideoThumbnailer(GrabFactory grabs, Scheduler *scheduler = nullptr,
                                   Scheduler::Duration limit = kTimeLimit);

    QCoro::Task<std::optional<QString>> thumbnail(QString videoPath, QString folder, int maxWidth) override;

private:
    GrabFactory m_grabs;
    Scheduler *m_scheduler;
    Scheduler::Duration m_limit;
};

// The platform's thumbnailer, for screens that take it from their container.
extern const Provider<VideoThumbnailer> videoThumbnailerProvider;

} // namespace lanmere
