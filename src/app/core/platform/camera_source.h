#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

#include "core/state/provider.h"

namespace lanmere {

// One camera of the system seen through its frames: the live preview draws into a view's
// video surface, one frame at a time is handed over as a picture when asked for, and it takes
// photos and records videos. The screens' logic lives over this interface; the adapter over
// Qt Multimedia stays thin.
class CameraSource : public QObject
{
    Q_OBJECT
public:
    enum class Status {
        stopped,
        starting,
        active,
        failed, // errorString() says why
        denied, // the system refused the camera
    };

    using QObject::QObject;

    // From stopped or a failure: starting, then active or a failure (statusChanged).
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual Status status() const = 0;
    virtual QString errorString() const = 0;

    // How many cameras the system lists now; switchCamera() moves to the next one and starts it.
    virtual int cameraCount() const = 0;
    virtual void switchCamera() = 0;

    // The view's video output that shows the preview (a QML VideoOutput); null: none.
    virtual void setSurface(QObject *videoOutput) = 0;
    // The next frame of the running camera comes once through frameReady.
    virtual void requestFrame() = 0;

    virtual bool torchSupported() const = 0;
    virtual bool torchOn() const = 0;
    virtual void setTorch(bool on) = 0;

    // A photo of the running camera: photoCaptured or captureFailed, once.
    virtual void capturePhoto() = 0;
    // Records into `path` (the recorder may change the file's ending); false when it cannot
    // start. stopRecording() ends it in recorded (the file written) or captureFailed.
    virtual bool startRecording(const QString &path) = 0;
    virtual void stopRecording() = 0;

Q_SIGNALS:
    void statusChanged();
    void torchChanged();
    void frameReady(const QImage &frame);
    void photoCaptured(const QImage &photo);
    void recorded(const QString &path);
    void captureFailed(const QString &error);
};

// The cameras of the system. Listing them is cheap after the first time; opening one makes
// the source a screen drives.
class CameraSources
{
public:
    virtual ~CameraSources() = default;
    virtual bool hasCamera() const = 0;
    // Null where the platform has no camera source at all.
    virtual std::unique_ptr<CameraSource> open() = 0;
};

extern const Provider<CameraSources> cameraSourcesProvider;

} // namespace lanmere
