#pragma once

#include <QImage>
#include <QPointer>

#include <memory>

#include "core/platform/camera_source.h"
#include "core/platform/qr_scanner.h"
#include "core/utils/scheduler.h"

namespace lanmere {

template <typename T>
class OneShot;

// The scanner of this build: frames of a camera of the system, a few a second, and picked
// pictures, both read with ZXing. Without a camera, starting fails as "unsupported"; a camera
// that fails or is refused reports that kind. A code is reported once while it stays in view:
// the same text again only after a frame without any code. stop() pauses the reading; the
// camera and its preview run until the scanner is released.
class CameraQrScanner final : public QrScanner
{
    Q_OBJECT
public:
    // At most one frame is read per interval, and never two at once.
    static constexpr Scheduler::Duration kFrameInterval{250};

    CameraQrScanner(std::shared_ptr<CameraSources> sources, Scheduler &scheduler, QObject *parent = nullptr);
    ~CameraQrScanner() override;

    QCoro::Task<bool> start() override;
    QCoro::Task<> stop() override;
    QCoro::Task<bool> toggleTorch() override;
    QCoro::Task<std::optional<QStringList>> analyzeImage(QString path) override;
    std::optional<QrScannerError> error() const override { return m_error; }
    void setPreview(QObject *videoOutput) override;
    bool hasTorch() const override;

private:
    bool open();
    void onStatus();
    void finishStart(bool started);
    void setError(std::optional<QrScannerError> error);
    void askForFrame();
    void onFrame(const QImage &frame);
    QCoro::Task<> read(QImage frame);
    void take(const QStringList &texts);

    std::shared_ptr<CameraSources> m_sources;
    SingleTimer m_nextFrame;
    std::unique_ptr<CameraSource> m_source;
    QPointer<QObject> m_preview;
    std::shared_ptr<OneShot<bool>> m_starting;
    std::optional<QrScannerError> m_error;
    std::optional<QString> m_inView; // the code last reported, while it stays in view
    bool m_scanning = false;
    bool m_reading = false;
};

} // namespace lanmere
