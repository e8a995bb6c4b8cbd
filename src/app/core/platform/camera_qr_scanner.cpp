/*
 * Turns camera frames and picked pictures into QR texts. start() opens the camera and waits for
 * its status. Once it is active, a timer asks for a frame, the reader thread decodes it, take()
 * reports the texts and the next timer is set, so the loop drives itself until stop() clears
 * m_scanning. m_reading and the timer together keep a second frame from being read meanwhile.
 */
#include "core/platform/camera_qr_scanner.h"

#include <QThreadPool>

#include <QCoroFuture>

#include "core/platform/qr_reader_module.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/off_thread.h"

namespace lanmere {

namespace {

// One thread of the scanners' own, the one exception to the single event loop: ZXing spends
// tens of milliseconds on a camera frame or a large picture, which several times a second on
// the UI thread would stall every view. The work reads only its own copy of the picture and
// hands the texts back to the loop. One thread reads one at a time, and the global pool stays
// free for the image decoding the screens wait on.
QThreadPool &readerPool()
{
    // Never deleted, because a thread pool's destructor waits for its running work and would hold
    // up the exit.
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

} // namespace

CameraQrScanner::CameraQrScanner(std::shared_ptr<CameraSources> sources, Scheduler &scheduler, QObject *parent)
    : QrScanner(parent), m_sources(std::move(sources)), m_nextFrame(scheduler)
{
}

CameraQrScanner::~CameraQrScanner()
{
    // The source is destroyed only after this body, so a signal it sends while closing would
    // otherwise reach a half-destroyed scanner.
    if (m_source)
        disconnect(m_source.get(), nullptr, this, nullptr);
    // A start still waiting ends as failed; it touches nothing of this scanner afterwards.
    finishStart(false);
}

bool CameraQrScanner::open()
{
    // stop() keeps the source and its connections, so a later start() reuses them instead of
    // connecting twice.
    if (m_source)
        return true;
    m_source = m_sources->hasCamera() ? m_sources->open() : nullptr;
    if (!m_source)
        return false;
    connect(m_source.get(), &CameraSource::statusChanged, this, &CameraQrScanner::onStatus);
    connect(m_source.get(), &CameraSource::torchChanged, this, &QrScanner::torchAvailabilityChanged);
    connect(m_source.get(), &CameraSource::frameReady, this, &CameraQrScanner::onFrame);
    // A preview set before the camera was opened was only remembered in m_preview; it is handed
    // over here.
    m_source->setSurface(m_preview);
    return true;
}

QCoro::Task<bool> CameraQrScanner::start()
{
    if (!open()) {
        setError(QrScannerError{QrScannerErrorKind::unsupported, QString()});
        co_return false;
    }
    m_scanning = true;
    const CameraSource::Status status = m_source->status();
    if (status == CameraSource::Status::active) {
        askForFrame();
        co_return true;
    }
    if (status != CameraSource::Status::starting)
        m_source->start();
    // The status may have settled inside start() already. A wait created now could then stay
    // unanswered, so the result is returned directly.
    if (m_source->status() != CameraSource::Status::starting)
        co_return m_source->status() == CameraSource::Status::active;
    if (!m_starting)
        m_starting = OneShot<bool>::create();
    // Overlapping calls await the same OneShot. The local copy keeps it alive, since finishStart()
    // empties m_starting before completing it.
    const std::shared_ptr<OneShot<bool>> starting = m_starting;
    co_return co_await *starting;
}

QCoro::Task<> CameraQrScanner::stop()
{
    // Clearing the flag also covers a frame being decoded right now: read() drops its texts and
    // askForFrame() sets no new timer.
    m_scanning = false;
    m_nextFrame.cancel();
    co_return;
}

void CameraQrScanner::onStatus()
{
    switch (m_source->status()) {
    case CameraSource::Status::starting:
        setError(std::nullopt);
        break;
    case CameraSource::Status::active:
        setError(std::nullopt);
        askForFrame();
        finishStart(true);
        break;
    case CameraSource::Status::failed:
        setError(QrScannerError{QrScannerErrorKind::genericError, m_source->errorString()});
        finishStart(false);
        break;
    case CameraSource::Status::denied:
        setError(QrScannerError{QrScannerErrorKind::permissionDenied, m_source->errorString()});
        finishStart(false);
        break;
    case CameraSource::Status::stopped:
        finishStart(false);
        break;
    }
    Q_EMIT torchAvailabilityChanged();
}

void CameraQrScanner::finishStart(bool started)
{
    // Last: the waiting start resumes inside complete().
    if (const std::shared_ptr<OneShot<bool>> starting = std::exchange(m_starting, nullptr))
        starting->complete(started);
}

void CameraQrScanner::setError(std::optional<QrScannerError> error)
{
    // Two absent errors count as the same, as do two with equal kind and detail, so errorChanged
    // fires only on a difference.
    const bool same = error.has_value() == m_error.has_value()
                      && (!error || (error->kind == m_error->kind && error->detail == m_error->detail));
    if (same)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}

void CameraQrScanner::askForFrame()
{
    // start(), onStatus() and read() can all ask for the same frame; these guards turn the extra
    // requests into no-ops.
    if (!m_scanning || m_reading || m_nextFrame.isActive())
        return;
    m_nextFrame.start(kFrameInterval, [this] {
        // Checked again because the camera may have failed during the interval. The loop then
        // rests until onStatus() sees it active.
        if (m_scanning && !m_reading && m_source && m_source->status() == CameraSource::Status::active)
            m_source->requestFrame();
    });
}

void CameraQrScanner::onFrame(const QImage &frame)
{
    if (!m_scanning || m_reading)
        return;
    m_reading = true;
    startDetached(read(frame));
}

QCoro::Task<> CameraQrScanner::read(QImage frame)
{
    // The scanner may be destroyed while the pool works, so no member may be touched after the
    // wait before this pointer is checked.
    QPointer<CameraQrScanner> self(this);
    QFuture<QStringList> reading =
        runOffThread(readerPool(), [frame = std::move(frame)] { return qr_reader_module::readFrame(frame); });
    const QStringList texts = co_await reading;
    if (!self)
        co_return;
    m_reading = false;
    // A frame read after stop() is not reported.
    if (m_scanning)
        take(texts);
    // The interval starts only after the previous read has ended, so slow decoding spaces the
    // frames out instead of piling them up.
    askForFrame();
}

void CameraQrScanner::take(const QStringList &texts)
{
    // The first text that is not blank after trimming stands for the whole frame. Frames reading
    // A, A, nothing, A emit detected for the first and the last, as the empty one clears m_inView.
    // A change from A straight to B is reported too.
    QString first;
    for (const QString &text : texts) {
        first = text.trimmed();
        if (!first.isEmpty())
            break;
    }
    if (first.isEmpty()) {
        m_inView.reset();
        return;
    }
    if (m_inView == first)
        return;
    m_inView = first;
    Q_EMIT detected(texts);
}

QCoro::Task<bool> CameraQrScanner::toggleTorch()
{
    // hasTorch() also ensures that m_source is not null for the line below.
    if (!hasTorch())
        co_return false;
    m_source->setTorch(!m_source->torchOn());
    co_return true;
}

bool CameraQrScanner::hasTorch() const
{
    return m_source && m_source->status() == CameraSource::Status::active && m_source->torchSupported();
}

void CameraQrScanner::setPreview(QObject *videoOutput)
{
    m_preview = videoOutput;
    if (m_source)
        m_source->setSurface(videoOutput);
}

QCoro::Task<std::optional<QStringList>> CameraQrScanner::analyzeImage(QString path)
{
    // The work captures only the path and nothing of the scanner is used after the wait. It needs
    // no camera, but queues behind a frame being read on the same thread.
    QFuture<std::optional<QStringList>> reading =
        runOffThread(readerPool(), [path] { return qr_reader_module::readPicture(path); });
    co_return co_await reading;
}

const Provider<QrScannerFactory> qrScannerFactoryProvider{"qrScannerFactory", [](ProviderContainer &container) {
    const std::shared_ptr<CameraSources> sources = container.read(cameraSourcesProvider);
    // Held as a plain pointer, so the scheduler must outlive the factory and every scanner it
    // makes.
    Scheduler *scheduler = &container.scheduler();
    return std::make_shared<QrScannerFactory>(
        [sources, scheduler] { return std::make_unique<CameraQrScanner>(sources, *scheduler); });
}};

} // namespace lanmere
