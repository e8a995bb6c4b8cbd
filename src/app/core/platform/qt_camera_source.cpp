/*
 * Runs a camera, a photo capture and a recorder in one capture session and reports their results
 * as signals. start() creates the camera and sets the status to starting; the camera's own signals
 * then move it to active or failed, and stop() takes the camera down again. Photos and recordings
 * are accepted only while active. m_recording marks a recording whose file is still wanted, and
 * m_frameWanted lets one frame through per request.
 */
#include "core/platform/qt_camera_source.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QUrl>
#include <QVideoFrame>

namespace lanmere {

QtCameraSource::QtCameraSource(QObject *parent) : CameraSource(parent)
{
    m_session.setImageCapture(&m_imageCapture);
    m_session.setRecorder(&m_recorder);
    // The container the messages' videos use; the back end picks codecs it can encode for it.
    m_recorder.setMediaFormat(QMediaFormat(QMediaFormat::MPEG4));
    // The frame itself: the captured image that comes with it may be a reduced preview.
    connect(&m_imageCapture, &QImageCapture::imageAvailable, this,
            [this](int, const QVideoFrame &frame) { Q_EMIT photoCaptured(frame.toImage()); });
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &error) { Q_EMIT captureFailed(error); });
    connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this, &QtCameraSource::onRecorderState);
    connect(&m_recorder, &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString &error) {
        // Lowered before the signal, so a stop that follows the error is not announced as a
        // finished recording.
        m_recording = false;
        Q_EMIT captureFailed(error);
    });
    // No surface is set yet, so this connects the source's own sink and frames can be requested
    // without a view.
    routeFrames();
}

QtCameraSource::~QtCameraSource()
{
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
        m_recorder.stop();
    m_session.setCamera(nullptr);
}

int QtCameraSource::cameraCount() const
{
    return int(QMediaDevices::videoInputs().size());
}

void QtCameraSource::start()
{
    // Stopped and failed both pass, so calling start() again is also the retry after a failure.
    if (m_status == Status::starting || m_status == Status::active)
        return;
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        setStatus(Status::failed, QStringLiteral("no camera"));
        return;
    }
    // The list may have shrunk since the index was chosen: index 2 with two cameras left gives 2 %
    // 2 = 0, not a read past the end.
    const QCameraDevice device = m_cameraIndex >= 0 ? cameras.at(m_cameraIndex % cameras.size())
                                                    : QMediaDevices::defaultVideoInput();
    m_camera = std::make_unique<QCamera>(device);
    connect(m_camera.get(), &QCamera::activeChanged, this, &QtCameraSource::onCameraActive);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &error) {
        setStatus(Status::failed, error);
    });
    connect(m_camera.get(), &QCamera::torchModeChanged, this, &CameraSource::torchChanged);
    m_session.setCamera(m_camera.get());
    // A video records its sound too where the machine has a microphone.
    if (!m_audio && !QMediaDevices::audioInputs().isEmpty()) {
        m_audio = std::make_unique<QAudioInput>();
        m_session.setAudioInput(m_audio.get());
    }
    // Set before the camera starts: if it became active within start(), setting this afterwards
    // would overwrite the active status.
    setStatus(Status::starting);
    m_camera->start();
}

void QtCameraSource::stop()
{
    // A recording cut short is no video.
    m_recording = false;
    // With m_recording already down, onRecorderState() ignores this stop and emits no recorded().
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
        m_recorder.stop();
    m_session.setCamera(nullptr);
    m_camera.reset();
    setStatus(Status::stopped);
}

void QtCameraSource::switchCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    // Refused while recording, because the stop() below would discard the video.
    if (cameras.size() < 2 || m_recording)
        return;
    // With two cameras and the second in use, (1 + 1) % 2 = 0 picks the first. Without a camera,
    // or when its device has left the list, -1 leads to index 0 as well.
    const int current = m_camera ? int(cameras.indexOf(m_camera->cameraDevice())) : -1;
    m_cameraIndex = (current + 1) % int(cameras.size());
    // start() returns at once while starting or active, so the old camera has to be stopped first.
    stop();
    start();
}

void QtCameraSource::setSurface(QObject *videoOutput)
{
    m_surface = videoOutput;
    routeFrames();
}

// The session has one video output: the view's when there is one (its sink then hands the
// frames on too), else a sink of the source's own.
void QtCameraSource::routeFrames()
{
    // Without this the former sink would go on delivering frames, and routing to the same sink
    // twice would call onFrame() twice per frame.
    if (m_sink)
        disconnect(m_sink, nullptr, this, nullptr);
    // Found the way Qt Multimedia finds a view's sink itself.
    QVideoSink *sink = nullptr;
    // An object without a videoSink method leaves the pointer null, and the source's own sink is
    // used.
    if (m_surface)
        QMetaObject::invokeMethod(m_surface.data(), "videoSink", Q_RETURN_ARG(QVideoSink *, sink));
    if (sink) {
        m_session.setVideoOutput(m_surface.data());
    } else {
        sink = &m_ownSink;
        m_session.setVideoSink(sink);
    }
    m_sink = sink;
    connect(sink, &QVideoSink::videoFrameChanged, this, &QtCameraSource::onFrame);
}

void QtCameraSource::onFrame(const QVideoFrame &frame)
{
    // An invalid frame leaves the request standing for the next valid one. Unrequested frames are
    // dropped before the costly conversion to an image.
    if (!m_frameWanted || !frame.isValid())
        return;
    // Lowered before the signal, so a slot can request the next frame from within frameReady.
    m_frameWanted = false;
    Q_EMIT frameReady(frame.toImage());
}

void QtCameraSource::onCameraActive(bool active)
{
    // Going inactive is a failure only from the active status; while starting, or after an error,
    // it changes nothing.
    if (active)
        setStatus(Status::active);
    else if (m_status == Status::active)
        setStatus(Status::failed, QStringLiteral("the camera stopped"));
}

bool QtCameraSource::torchSupported() const
{
    return m_camera && m_status == Status::active && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool QtCameraSource::torchOn() const
{
    return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

void QtCameraSource::setTorch(bool on)
{
    if (torchSupported())
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void QtCameraSource::capturePhoto()
{
    if (m_status != Status::active) {
        Q_EMIT captureFailed(QStringLiteral("the camera is not running"));
        return;
    }
    // Not ready, it reports the failure through errorOccurred.
    m_imageCapture.capture();
}

bool QtCameraSource::startRecording(const QString &path)
{
    if (m_status != Status::active || m_recording)
        return false;
    // The flag goes up before record(), since an error raised inside that call lowers it again;
    // the return value then tells the caller that recording did not begin.
    m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
    m_recording = true;
    m_recorder.record();
    return m_recording;
}

void QtCameraSource::stopRecording()
{
    // The flag stays up here: onRecorderState() needs it to announce the file once the recorder
    // has really stopped.
    if (m_recording)
        m_recorder.stop();
}

void QtCameraSource::onRecorderState(QMediaRecorder::RecorderState state)
{
    if (state != QMediaRecorder::StoppedState || !m_recording)
        return;
    m_recording = false;
    // The recorder may have written to another name than the one asked for, so its actual location
    // is reported.
    Q_EMIT recorded(m_recorder.actualLocation().toLocalFile());
}

void QtCameraSource::setStatus(Status status, const QString &error)
{
    // The text is compared too, so a second failure with another message is still announced. Any
    // call without a text clears the old error.
    if (status == m_status && error == m_error)
        return;
    m_status = status;
    m_error = error;
    Q_EMIT statusChanged();
    // torchSupported() depends on the status, so its answer may have changed as well.
    Q_EMIT torchChanged();
}

} // namespace lanmere
