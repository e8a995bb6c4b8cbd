/*
 * Turns a frame of a video into a JPEG file. A fresh grab reads the video and signals an image, a
 * one-shot carries that image into the coroutine, and a timed wait bounds how long this may take.
 * The image is then scaled and encoded through runOffThread, and the path of the new file is the
 * result.
 */
#include "core/utils/video_thumbnailer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>
#include <QUrl>

#include <QCoroFuture>

#include <memory>

#include "core/platform/multimedia_module.h"
#include "core/platform/video_frame_grab.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/utils/off_thread.h"
#include "core/utils/with_deadline.h"

namespace lanmere {

namespace {

// The frame at most `maxWidth` wide as a JPEG file of its own in `folder`.
std::optional<QString> writeStill(const QImage &frame, const QString &folder, int maxWidth)
{
    // Only wider frames are scaled, so small ones are not enlarged: 1920x1080 with a limit of 320
    // becomes 320x180.
    const QImage still = frame.width() > maxWidth
                             ? frame.scaledToWidth(maxWidth, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32)
                             : frame.convertToFormat(QImage::Format_RGB32);
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("still_XXXXXX.jpg")));
    // The file must outlast this object, since the caller gets only its path; a failed save
    // therefore has to remove it explicitly.
    file.setAutoRemove(false);
    // The null test comes before open(), so an empty frame creates no file.
    if (still.isNull() || !file.open())
        return std::nullopt;
    if (!still.save(&file, "JPEG", FrameVideoThumbnailer::kQuality)) {
        file.remove();
        return std::nullopt;
    }
    return file.fileName();
}

} // namespace

FrameVideoThumbnailer::FrameVideoThumbnailer(GrabFactory grabs, Scheduler *scheduler, Scheduler::Duration limit)
    : m_grabs(std::move(grabs)), m_scheduler(scheduler), m_limit(limit)
{
}

QCoro::Task<std::optional<QString>> FrameVideoThumbnailer::thumbnail(QString videoPath, QString folder, int maxWidth)
{
    if (maxWidth < 1 || !QFileInfo(videoPath).isFile() || !QFileInfo(folder).isDir())
        co_return std::nullopt;
    std::unique_ptr<VideoFrameGrab> grab = m_grabs ? m_grabs() : nullptr;
    if (!grab)
        co_return std::nullopt;
    auto frame = OneShot<QImage>::create();
    // Connected before start(), so a frame signalled during that call is not missed.
    QObject::connect(grab.get(), &VideoFrameGrab::finished, grab.get(),
                     [frame](const QImage &image) { frame->complete(image); });
    grab->start(QUrl::fromLocalFile(QFileInfo(videoPath).absoluteFilePath()));
    Scheduler &scheduler = m_scheduler ? *m_scheduler : Scheduler::global();
    QCoro::Task<bool> waiting = waitAtMost(frame, m_limit, scheduler);
    const bool came = co_await std::move(waiting);
    // Possibly inside its own signal: it goes once that has returned.
    grab.release()->deleteLater();
    if (!came) {
        // Lets the wait's own listener end instead of waiting on forever.
        frame->complete(QImage());
        co_return std::nullopt;
    }
    // The shot is complete by now, so this only fetches the image; a null one counts as no frame.
    const QImage image = co_await *frame;
    if (image.isNull())
        co_return std::nullopt;
    // The values are captured by copy, so the worker does not depend on this coroutine's
    // variables.
    QFuture<std::optional<QString>> writing = runOffThread([image, folder, maxWidth] { return writeStill(image, folder, maxWidth); });
    co_return co_await writing;
}

VideoThumbnailer &VideoThumbnailer::platform()
{
    static FrameVideoThumbnailer thumbnailer([] { return multimedia_module::createVideoFrameGrab(); });
    return thumbnailer;
}

const Provider<VideoThumbnailer> videoThumbnailerProvider{"videoThumbnailer", [](ProviderContainer &) {
    // The process's own, not the container's to delete.
    return std::shared_ptr<VideoThumbnailer>(&VideoThumbnailer::platform(), [](VideoThumbnailer *) {});
}};

} // namespace lanmere
