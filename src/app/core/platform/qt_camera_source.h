#pragma once

#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QPointer>
#include <QVideoSink>

#include <memory>

#include "core/platform/camera_source.h"

class QAudioInput;
class QCamera;
class QVideoFrame;

namespace lanmere {

// The camera over Qt Multimedia: QCamera in a QMediaCaptureSession, QImageCapture for photos
// and QMediaRecorder for videos. Kept thin: what a screen decides lives over CameraSource.
class QtCameraSource final : public CameraSource
{
    Q_OBJECT
public:
    explicit QtCameraSource(QObject *parent = nullptr);
    ~QtCameraSource() override;

    void start() override;
    void stop() override;
    Status status() const override { return m_status; }
    QString errorString() const override { return m_error; }

    int cameraCount() const override;
    void switchCamera() override;

    void setSurface(QObject *videoOutput) override;
    void requestFrame() override { m_frameWanted = true; }

    bool torchSupported() const override;
    bool torchOn() const override;
    void setTorch(bool on) override;

    void capturePhoto() override;
    bool startRecording(const QString &path) override;
    void stopRecording() override;

private:
    void setStatus(Status status, const QString &error = QString());
    void routeFrames();
    void onFrame(const QVideoFrame &frame);
    void onCameraActive(bool active);
    void onRecorderState(QMediaRecorder::RecorderState state);

    QMediaCaptureSession m_session;
    QImageCapture m_imageCapture;
    QMediaRecorder m_recorder;
    QVideoSink m_ownSink; // the frames' way when no view shows them
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QAudioInput> m_audio;
    QPointer<QObject> m_surface;
    QPointer<QVideoSink> m_sink;
    int m_cameraIndex = -1; // -1: the system's default camera
    Status m_status = Status::stopped;
    QString m_error;
    bool m_frameWanted = false;
    bool m_recording = false;
};

} // namespace lanmere
