/*
 * Runs a camera for the current request of the capture service and hands back the path of the
 * written photo or video, or nothing. attach() subscribes to the service; a new request id closes
 * the old camera and opens another. The shutter asks the source for a photo, which is scaled and
 * written off the UI thread, or starts and stops a recording. Success, failure and cancelling all
 * go through end(), which only finishes the request; the camera is closed in onRequestChanged() or
 * the destructor.
 */
#include "shared/widgets/camera_capture_host.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <chrono>

#include <QCoroFuture>

#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/off_thread.h"
#include "shared/utils/jpeg_file.h"

namespace lanmere {

namespace {

constexpr Scheduler::Duration kTick{1000};

// A file of a fresh name in `folder` for the recorder to write, so no other file is replaced.
std::optional<QString> reserveVideoFile(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("camera_XXXXXX.mp4")));
    if (!file.open())
        return std::nullopt;
    // Without this the file would be deleted when `file` goes out of scope. It stays behind empty
    // to hold the name, and removing it is now the caller's job.
    file.setAutoRemove(false);
    return file.fileName();
}

} // namespace

CameraCaptureHost::CameraCaptureHost(QObject *parent) : ViewModel(parent) {}

CameraCaptureHost::~CameraCaptureHost()
{
    closeSource();
    // Null when attach() never ran. Disconnecting first keeps a state change during removeHost()
    // from reaching a host being destroyed.
    if (m_service) {
        disconnect(m_service.get(), nullptr, this, nullptr);
        m_service->removeHost();
    }
}

void CameraCaptureHost::attach(ProviderContainer &container)
{
    // Sources and ticker must be in place before the last call below, which may open a camera at
    // once.
    m_sources = container.read(cameraSourcesProvider);
    m_ticker = std::make_unique<SingleTimer>(container.scheduler());
    m_service = container.read(cameraCapturePagesProvider);
    m_service->addHost();
    connect(m_service.get(), &NotifierBase::stateChanged, this, &CameraCaptureHost::onRequestChanged);
    // Picks up a request that was already open before the connection was made.
    onRequestChanged();
}

bool CameraCaptureHost::active() const
{
    return m_service && m_service->state().has_value();
}

bool CameraCaptureHost::video() const
{
    return active() && m_service->state()->video;
}

QString CameraCaptureHost::title() const
{
    return video() ? QStringLiteral("录像") : QStringLiteral("拍照");
}

bool CameraCaptureHost::ready() const
{
    return m_source && m_source->status() == CameraSource::Status::active;
}

QString CameraCaptureHost::elapsed() const
{
    const qint64 seconds = recording() ? std::chrono::duration_cast<std::chrono::seconds>(
                                             container()->scheduler().now() - m_recordingSince)
                                             .count()
                                       : 0;
    // Whole seconds, rounded down, and minutes that do not roll over into hours: 67.9 s gives
    // "01:07", 3725 s gives "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool CameraCaptureHost::canSwitch() const
{
    return ready() && !recording() && !busy() && m_source->cameraCount() > 1;
}

QString CameraCaptureHost::shutterName() const
{
    if (!video())
        return QStringLiteral("拍照");
    return recording() ? QStringLiteral("停止录像") : QStringLiteral("开始录像");
}

void CameraCaptureHost::setSurface(QObject *surface)
{
    if (surface == m_surface)
        return;
    m_surface = surface;
    // The surface may arrive before or after the camera: an open source gets it here, a later one
    // in openSource().
    if (m_source)
        m_source->setSurface(surface);
    Q_EMIT surfaceChanged();
}

void CameraCaptureHost::onRequestChanged()
{
    // 0 stands for no request. A state change that keeps the id leaves the camera running and
    // emits only changed().
    const int id = active() ? m_service->state()->id : 0;
    if (id != m_shownId) {
        // Stored before the camera opens, because a failed open ends the request by this id and
        // may lead back into this method.
        m_shownId = id;
        closeSource();
        setBusy(false);
        if (id != 0)
            openSource();
        Q_EMIT activeChanged();
    }
    Q_EMIT changed();
}

void CameraCaptureHost::openSource()
{
    m_source = m_sources->hasCamera() ? m_sources->open() : nullptr;
    if (!m_source) {
        failWith(QStringLiteral("the system lists no camera"));
        return;
    }
    // Connected before start(), so a status reported during the start is not missed.
    connect(m_source.get(), &CameraSource::statusChanged, this, &CameraCaptureHost::onStatus);
    connect(m_source.get(), &CameraSource::photoCaptured, this, &CameraCaptureHost::onPhoto);
    connect(m_source.get(), &CameraSource::recorded, this, &CameraCaptureHost::onRecorded);
    connect(m_source.get(), &CameraSource::captureFailed, this, &CameraCaptureHost::onFailed);
    m_source->setSurface(m_surface);
    m_source->start();
}

// Ends the camera; a recording cut short leaves no file behind.
void CameraCaptureHost::closeSource()
{
    if (m_ticker)
        m_ticker->cancel();
    m_photoWanted = false;
    if (m_source) {
        // Cut off before stop(), so whatever the source signals while stopping cannot end a
        // request.
        disconnect(m_source.get(), nullptr, this, nullptr);
        m_source->stop();
        // Later: this may run inside one of the source's own signals.
        m_source.release()->deleteLater();
    }
    // Still set only if the recording did not finish; onRecorded() clears it for a finished one.
    if (const std::optional<QString> file = std::exchange(m_recordingFile, std::nullopt))
        QFile::remove(*file);
}

void CameraCaptureHost::onStatus()
{
    const CameraSource::Status status = m_source->status();
    if (status == CameraSource::Status::failed || status == CameraSource::Status::denied) {
        failWith(m_source->errorString());
        return;
    }
    Q_EMIT changed();
}

void CameraCaptureHost::shutter()
{
    if (!ready() || busy())
        return;
    if (video()) {
        if (recording()) {
            // Busy until the request changes, so another press while the recorder finishes the
            // file does nothing. The path arrives in onRecorded().
            setBusy(true);
            m_ticker->cancel();
            m_source->stopRecording();
        } else {
            startRecording();
        }
        Q_EMIT changed();
        return;
    }
    setBusy(true);
    // Set before the capture is asked for, since onPhoto() drops a picture that arrives without
    // it.
    m_photoWanted = true;
    Q_EMIT changed();
    m_source->capturePhoto();
}

void CameraCaptureHost::startRecording()
{
    const std::optional<QString> file = reserveVideoFile(m_service->saveFolder());
    if (!file) {
        failWith(QStringLiteral("cannot create the video file"));
        return;
    }
    // Remembered before the recorder starts, so that closeSource() can delete the reserved file if
    // the start fails.
    m_recordingFile = file;
    m_recordingSince = container()->scheduler().now();
    if (!m_source->startRecording(*file)) {
        failWith(QStringLiteral("the recorder did not start"));
        return;
    }
    m_ticker->start(kTick, [this] { tick(); });
}

void CameraCaptureHost::tick()
{
    Q_EMIT changed();
    // The timer fires once per start, so each tick arms the next until shutter() or closeSource()
    // cancels it.
    m_ticker->start(kTick, [this] { tick(); });
}

void CameraCaptureHost::onPhoto(const QImage &photo)
{
    if (!m_photoWanted || !active())
        return;
    // One press takes one photo: a second picture from the source is dropped by the check above.
    m_photoWanted = false;
    startDetached(savePhoto(m_shownId, photo, *m_service->state(), m_service->saveFolder()));
}

QCoro::Task<> CameraCaptureHost::savePhoto(int id, QImage photo, CameraCaptureRequest request, QString folder)
{
    // The host may be destroyed while the file is written, so it is checked through this pointer
    // after the wait. The work off the thread uses only its own copies.
    QPointer<CameraCaptureHost> self(this);
    QFuture<WrittenFile> saving = runOffThread([photo = std::move(photo), request, folder = std::move(folder)] {
        const QSize bound = request.maxSize;
        // Only ever scaled down: with a 1920x1920 bound, 4000x3000 becomes 1920x1440 and 1280x720
        // stays as it is.
        const QImage fitted = photo.width() > bound.width() || photo.height() > bound.height()
                                  ? photo.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : photo;
        return writeJpegFile(fitted, folder, QStringLiteral("camera_XXXXXX.jpg"), request.quality);
    });
    const WrittenFile saved = co_await saving;
    // A capture cancelled meanwhile, or a host gone, takes no photo: the file is nobody's.
    if (!self || m_shownId != id) {
        if (saved.path)
            QFile::remove(*saved.path);
        co_return;
    }
    if (!saved.path) {
        failWith(QStringLiteral("cannot write the photo: ") + saved.error);
        co_return;
    }
    end(saved.path);
}

void CameraCaptureHost::onRecorded(const QString &path)
{
    if (!recording())
        return;
    // Taken out before end(), because closeSource() would otherwise delete the finished video when
    // the request closes.
    const QString reserved = *std::exchange(m_recordingFile, std::nullopt);
    // The recorder may have written under another ending; the empty placeholder then goes.
    if (path != reserved)
        QFile::remove(reserved);
    // An empty path means no video. It also differs from the reserved name, so the placeholder is
    // already removed.
    end(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
}

void CameraCaptureHost::onFailed(const QString &error)
{
    // An error outside a pending photo or a recording is ignored, so one that comes while a taken
    // photo is being saved does not end the capture.
    if (m_photoWanted || recording())
        failWith(error);
}

void CameraCaptureHost::switchCamera()
{
    if (canSwitch())
        m_source->switchCamera();
}

void CameraCaptureHost::cancel()
{
    end(std::nullopt);
}

// What a capture without a camera does too: the caller gets nothing and shows nothing; the
// log says why.
void CameraCaptureHost::failWith(const QString &why)
{
    qWarning("CameraCapture: %s", qPrintable(why));
    end(std::nullopt);
}

void CameraCaptureHost::end(std::optional<QString> path)
{
    if (active())
        m_service->finish(m_shownId, std::move(path));
}

} // namespace lanmere
