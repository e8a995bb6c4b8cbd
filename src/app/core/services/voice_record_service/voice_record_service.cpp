/*
 * Turns start, stop and cancel requests into a file on disk and a published state.
 * startRecording() creates the file, starts the recorder and arms two timers that their callbacks
 * re-arm: one counts seconds and enforces the limit, the other publishes the level.
 * stopRecording() hands over the file with its measured length, and untilWritten() tells when the
 * encoder is done with it. Until that handover m_currentPath names the file to delete on cancel or
 * dispose; a capped recording without a listener moves to m_uncollectedPath and is removed at the
 * next start or cancel.
 */
#include "voice_record_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTemporaryFile>

#include <algorithm>

#include "core/platform/multimedia_module.h"
#include "core/state/provider_container.h"
#include "core/utils/client_temp_folder.h"
#include "core/utils/with_deadline.h"

namespace lanmere {

namespace {

constexpr Scheduler::Duration kSecond{1000};
constexpr Scheduler::Duration kLevelInterval{100};

const QString kStartFailed = QStringLiteral("录音启动失败");
const QString kNoMicrophone = QStringLiteral("无法访问麦克风");

} // namespace

VoiceRecordService::VoiceRecordService(std::unique_ptr<AudioRecorder> recorder, QString folder,
                                       Scheduler &scheduler)
    : m_recorder(std::move(recorder)),
      m_folder(std::move(folder)),
      m_scheduler(scheduler),
      m_durationTimer(scheduler),
      m_amplitudeTimer(scheduler)
{
}

VoiceRecordService::~VoiceRecordService()
{
    dispose();
}

QString VoiceRecordService::defaultFolder()
{
    return clientTempFolder();
}

double VoiceRecordService::normalizedLevel(double dbfs)
{
    // Written as a negation so that NaN also gives 0.0. As an example, -45 dBFS becomes 15 / 60 =
    // 0.25.
    if (!(dbfs > -60.0))
        return 0.0;
    return std::clamp((dbfs + 60.0) / 60.0, 0.0, 1.0);
}

bool VoiceRecordService::checkPermission()
{
    return true;
}

bool VoiceRecordService::startRecording()
{
    if (isDisposed() || state().state == RecordingState::recording)
        return false;
    discardUncollected();
    if (!checkPermission())
        return false;
    if (!m_recorder->hasPermission()) {
        VoiceRecordState next = state();
        next.error = kNoMicrophone;
        setState(next);
        return false;
    }
    // Tested before the file is made, so this failure leaves nothing on disk.
    if (!m_recorder->canEncode()) {
        failStart();
        return false;
    }
    const std::optional<QString> path = createFile();
    if (!path) {
        failStart();
        return false;
    }
    // createFile() has already put an empty file on disk, so a failed start has to remove it.
    if (!m_recorder->start(AudioRecorder::Config{}, *path)) {
        QFile::remove(*path);
        failStart();
        return false;
    }
    m_currentPath = path;
    m_startTime = m_scheduler.now();
    VoiceRecordState next = state();
    next.state = RecordingState::recording;
    next.duration = 0;
    next.amplitude = 0.0;
    setState(next);
    startTimers();
    return true;
}

std::optional<VoiceRecordData> VoiceRecordService::stopRecording()
{
    stopTimers();
    const RecordingState current = state().state;
    if (current != RecordingState::recording && current != RecordingState::paused)
        return std::nullopt;
    const std::optional<QString> written = m_recorder->stop();
    // Must follow stop(), since whenWritten() reports on the last stop; asked earlier, it would
    // not be about this ending.
    followWriting();
    // Moved into locals before any setState(), so a listener that cancels or disposes in response
    // finds no path to delete.
    const std::optional<QString> path = std::exchange(m_currentPath, std::nullopt);
    const std::optional<Scheduler::TimePoint> startTime = std::exchange(m_startTime, std::nullopt);
    VoiceRecordState next = state();
    next.duration = 0;
    next.amplitude = 0.0;
    if (!written || !path) {
        if (path)
            QFile::remove(*path);
        next.state = RecordingState::idle;
        setState(next);
        return std::nullopt;
    }
    // Measured from the clock, because the published duration holds whole seconds only and could
    // not tell 999 ms, which is discarded below, from 1000 ms, which is kept.
    const qint64 elapsedMs = startTime
        ? std::chrono::duration_cast<std::chrono::milliseconds>(m_scheduler.now() - *startTime).count()
        : 0;
    next.state = RecordingState::stopped;
    setState(next);
    next.state = RecordingState::idle;
    setState(next);
    if (elapsedMs < kMinDurationMs) {
        QFile::remove(*path);
        return std::nullopt;
    }
    return VoiceRecordData{*path, elapsedMs};
}

void VoiceRecordService::followWriting()
{
    const auto written = OneShot<bool>::create();
    // Each stop gets its own OneShot. The callback holds that object and not the service, so a
    // late call cannot mark a newer recording as written or reach a destroyed service.
    m_written = written;
    m_recorder->whenWritten([written] { written->complete(true); });
}

QCoro::Task<bool> VoiceRecordService::untilWritten()
{
    // The local copy keeps this wait on its own recording even if another stop replaces m_written
    // meanwhile.
    const std::shared_ptr<OneShot<bool>> written = m_written;
    if (!written)
        co_return true;
    if (!written->isDone()) {
        QCoro::Task<bool> waiting = waitAtMost(written, kWriteLimit, m_scheduler);
        // Given up: the recorder's late word changes nothing any more.
        if (!co_await std::move(waiting))
            written->complete(false);
    }
    // Reads the settled value back, so later calls for the same recording get the same answer,
    // including false after a timeout.
    co_return co_await *written;
}

// Without a recording under way this still removes an uncollected capped file and publishes idle.
void VoiceRecordService::cancelRecording()
{
    stopTimers();
    if (state().state == RecordingState::recording || state().state == RecordingState::paused)
        m_recorder->stop();
    if (m_currentPath)
        QFile::remove(*m_currentPath);
    discardUncollected();
    m_currentPath.reset();
    m_startTime.reset();
    VoiceRecordState next = state();
    next.state = RecordingState::idle;
    next.duration = 0;
    next.amplitude = 0.0;
    setState(next);
}

void VoiceRecordService::dispose()
{
    // The destructor calls this again, so a second run must do nothing.
    if (isDisposed())
        return;
    // The level timer's callback uses the recorder, so the timers end before it is disposed.
    stopTimers();
    // A recording still under way when the service goes is not sent: remove its file.
    if (state().state == RecordingState::recording)
        m_recorder->stop();
    if (m_currentPath)
        QFile::remove(*m_currentPath);
    m_recorder->dispose();
    Notifier::dispose();
}

void VoiceRecordService::startTimers()
{
    m_durationTimer.start(kSecond, [this] { onSecond(); });
    m_amplitudeTimer.start(kLevelInterval, [this] { onLevelTick(); });
}

void VoiceRecordService::stopTimers()
{
    m_durationTimer.cancel();
    m_amplitudeTimer.cancel();
}

void VoiceRecordService::onSecond()
{
    if (isDisposed() || !m_startTime)
        return;
    // Recomputed from the start time, so late ticks do not add up: one that fires 2300 ms after
    // the start publishes 2.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(m_scheduler.now() - *m_startTime);
    VoiceRecordState next = state();
    next.duration = int(elapsed.count());
    setState(next);
    if (next.duration < kMaxSeconds) {
        m_durationTimer.start(kSecond, [this] { onSecond(); });
        return;
    }
    // The limit keeps the recording: it goes to whoever listens, or is removed later.
    const std::optional<VoiceRecordData> data = stopRecording();
    if (!data)
        return;
    // A connected receiver takes over the file, so it is remembered for deletion only when there
    // is none.
    if (isSignalConnected(QMetaMethod::fromSignal(&VoiceRecordService::recordingCapped)))
        Q_EMIT recordingCapped(*data);
    else
        m_uncollectedPath = data->path;
}

void VoiceRecordService::onLevelTick()
{
    if (isDisposed())
        return;
    // When no reading is available the last amplitude stays published, and the timer is armed
    // again regardless.
    if (const std::optional<double> dbfs = m_recorder->amplitudeDbfs()) {
        VoiceRecordState next = state();
        next.amplitude = normalizedLevel(*dbfs);
        setState(next);
    }
    m_amplitudeTimer.start(kLevelInterval, [this] { onLevelTick(); });
}

void VoiceRecordService::failStart()
{
    VoiceRecordState next = state();
    next.error = kStartFailed;
    setState(next);
}

void VoiceRecordService::discardUncollected()
{
    if (const std::optional<QString> path = std::exchange(m_uncollectedPath, std::nullopt))
        QFile::remove(*path);
}

std::optional<QString> VoiceRecordService::createFile() const
{
    // A unique name made exclusively inside our own folder: nobody can plant or predict it.
    if (!QDir().mkpath(m_folder) || QFileInfo(m_folder).isSymLink())
        return std::nullopt;
    // mkpath() leaves an existing folder's permissions as they are, so owner-only access is set
    // each time.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryFile file(QDir(m_folder).filePath(QStringLiteral("voice_XXXXXX.m4a")));
    // The QTemporaryFile ends with this function and would otherwise delete the file before the
    // recorder could write to it.
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    return file.fileName();
}

const Provider<VoiceRecordService> voiceRecordProvider{"voiceRecord", [](ProviderContainer &container) {
    // Passes the container's scheduler in place of the global default, so the timers and the write
    // limit run on it.
    return std::make_shared<VoiceRecordService>(multimedia_module::createAudioRecorder(),
                                                VoiceRecordService::defaultFolder(), container.scheduler());
}};

} // namespace lanmere
