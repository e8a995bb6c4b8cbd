/*
 * Scripts a camera for tests through one CameraScript that the test, the FakeCameraSources and the
 * sources it opens share. Settings are read from the script at each call, so a test can change
 * them midway, while counts and the last surface and recording path stay there after a source is
 * gone. Signals are emitted inside the calls, so directly connected handlers run before these
 * return.
 */
#pragma once

#include <QFile>
#include <QImage>
#include <QPointer>

#include <memory>

#include "core/platform/camera_source.h"

namespace lanmere::testing {

// What the fake cameras of a test do and saw. A start ends at once as `startsAs` says (stays
// "starting" when that is starting); the test hands frames in with show().
struct CameraScript
{
    bool hasCamera = true;
    CameraSource::Status startsAs = CameraSource::Status::active;
    QString error = QStringLiteral("device busy");
    int cameras = 1;
    bool torch = false;
    bool photoFails = false;
    bool recorderStarts = true;
    QImage photo;

    int opened = 0;
    int starts = 0;
    int switches = 0;
    int frameRequests = 0;
    QPointer<QObject> surface;
    QString recordingPath;
};

class FakeCameraSource final : public CameraSource
{
public:
    explicit FakeCameraSource(std::shared_ptr<CameraScript> script) : m_script(std::move(script)) {}

    void start() override
    {
        ++m_script->starts;
        // With startsAs active, listeners get two statusChanged signals, starting then active;
        // with startsAs starting, just one.
        setStatus(Status::starting);
        if (m_script->startsAs != Status::starting)
            setStatus(m_script->startsAs);
    }
    void stop() override { setStatus(Status::stopped); }
    Status status() const override { return m_status; }
    QString errorString() const override { return m_script->error; }
    int cameraCount() const override { return m_script->cameras; }
    void switchCamera() override { ++m_script->switches; }
    void setSurface(QObject *videoOutput) override { m_script->surface = videoOutput; }
    void requestFrame() override
    {
        ++m_script->frameRequests;
        // A flag, not a count: two requests before show() add 2 to frameRequests but deliver one
        // frame.
        m_frameWanted = true;
    }
    bool torchSupported() const override { return m_script->torch; }
    bool torchOn() const override { return m_torchOn; }
    void setTorch(bool on) override
    {
        m_torchOn = on;
        Q_EMIT torchChanged();
    }
    void capturePhoto() override
    {
        if (m_script->photoFails)
            Q_EMIT captureFailed(QStringLiteral("no photo"));
        else
            Q_EMIT photoCaptured(m_script->photo);
    }
    bool startRecording(const QString &path) override
    {
        // Stored even when recorderStarts is false, so a test can still see the path asked for.
        m_script->recordingPath = path;
        return m_script->recorderStarts;
    }
    void stopRecording() override
    {
        QFile file(m_script->recordingPath);
        if (file.open(QIODevice::WriteOnly))
            file.write("a video");
        // Closing first puts the 7 bytes on disk before a recorded() handler opens the file.
        file.close();
        Q_EMIT recorded(m_script->recordingPath);
    }

    // The camera shows `frame`: handed on when a frame was asked for; false otherwise.
    bool show(const QImage &frame)
    {
        if (!m_frameWanted)
            return false;
        // Cleared before the signal, so a handler that calls requestFrame() again keeps its new
        // request.
        m_frameWanted = false;
        Q_EMIT frameReady(frame);
        return true;
    }
    void fail() { setStatus(Status::failed); }

private:
    void setStatus(Status status)
    {
        // Set before the signal, so handlers reading status() see the new value; repeating a
        // status signals again.
        m_status = status;
        Q_EMIT statusChanged();
    }

    std::shared_ptr<CameraScript> m_script;
    Status m_status = Status::stopped;
    bool m_frameWanted = false;
    bool m_torchOn = false;
};

// The system's cameras as the script says; `last` is the source opened last.
class FakeCameraSources final : public CameraSources
{
public:
    explicit FakeCameraSources(std::shared_ptr<CameraScript> script) : script(std::move(script)) {}

    bool hasCamera() const override { return script->hasCamera; }
    std::unique_ptr<CameraSource> open() override
    {
        ++script->opened;
        auto source = std::make_unique<FakeCameraSource>(script);
        // The caller owns the source; this QPointer turns null once it is destroyed.
        last = source.get();
        return source;
    }

    std::shared_ptr<CameraScript> script;
    QPointer<FakeCameraSource> last;
};

} // namespace lanmere::testing
