#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/platform/camera_source.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "shared/widgets/camera_capture_pages.h"

namespace lanmere {

// The root view's side of the capture page (CameraCaptureLayer.qml): a camera's live preview,
// the shutter (a photo; for a video, recording started and stopped, its time shown), the next
// camera and "取消". A photo is written as the request asks (within its size, a JPEG of its
// quality); a video as the recorder wrote it. A camera that fails ends the capture with
// nothing, as a capture without a camera does. `busy` while a photo or a video is being written.
class CameraCaptureHost : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool video READ video NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The camera runs: the shutter works.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    // The recording's time so far, "00:07".
    Q_PROPERTY(QString elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY changed)
    // What the shutter does now, for its accessible name.
    Q_PROPERTY(QString shutterName READ shutterName NOTIFY changed)
    // The view's video output that shows the preview.
    Q_PROPERTY(QObject *surface READ surface WRITE setSurface NOTIFY surfaceChanged)
public:
    explicit CameraCaptureHost(QObject *parent = nullptr);
    ~CameraCaptureHost() override;

    bool active() const;
    bool video() const;
    QString title() const;
    bool ready() const;
    bool recording() const { return m_recordingFile.has_value(); }
    QString elapsed() const;
    bool canSwitch() const;
    QString shutterName() const;
    QObject *surface() const { return m_surface; }
    void setSurface(QObject *surface);

    Q_INVOKABLE void shutter();
    Q_INVOKABLE void switchCamera();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // Apart from the rest: the page's loader follows it, and the page it loads sets the rest.
    void activeChanged();
    void surfaceChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void onRequestChanged();
    void openSource();
    void closeSource();
    void onStatus();
    void onPhoto(const QImage &photo);
    void onRecorded(const QString &path);
    void onFailed(const QString &error);
    void startRecording();
    void tick();
    void end(std::optional<QString> path);
    void failWith(const QString &why);
    QCoro::Task<> savePhoto(int id, QImage photo, CameraCaptureRequest request, QString folder);

    std::shared_ptr<CameraCapturePages> m_service;
    std::shared_ptr<CameraSources> m_sources;
    std::unique_ptr<CameraSource> m_source;
    std::unique_ptr<SingleTimer> m_ticker;
    QPointer<QObject> m_surface;
    int m_shownId = 0;
    bool m_photoWanted = false;
    std::optional<QString> m_recordingFile; // the file a running recording writes
    Scheduler::TimePoint m_recordingSince{};
};

} // namespace lanmere
