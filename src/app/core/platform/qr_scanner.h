#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// The kinds of failure a scanner reports.
enum class QrScannerErrorKind {
    alreadyRunning,   // started while running
    disposed,         // used after it was released
    notStarted,       // used before it was started
    genericError,     // any other failure of the camera
    permissionDenied, // the camera permission was refused
    unsupported,      // no camera, or scanning not supported on the device
    initializing,     // still starting
    notAttached,      // not attached to a preview
};

struct QrScannerError
{
    QrScannerErrorKind kind = QrScannerErrorKind::genericError;
    QString detail; // the platform's own message; may be empty
};

// The platform's camera QR scanner (back camera, QR codes only) and its reading of a picked
// picture. One per scanner page, released with it.
class QrScanner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the camera did not start. A failure the scanner does not classify leaves
    // error() empty: the preview simply stays black.
    virtual QCoro::Task<bool> start() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Asks to switch the torch; false when the request failed.
    virtual QCoro::Task<bool> toggleTorch() = 0;
    // The raw texts of the codes in the picture file (empty: it holds none); nothing when the
    // picture cannot be analysed.
    virtual QCoro::Task<std::optional<QStringList>> analyzeImage(QString path) = 0;
    virtual std::optional<QrScannerError> error() const = 0;
    // The view's video output that shows what the camera sees (a QML VideoOutput); null: none.
    virtual void setPreview(QObject *videoOutput) { Q_UNUSED(videoOutput) }
    // Whether the running camera has a torch to switch.
    virtual bool hasTorch() const { return false; }

Q_SIGNALS:
    // The camera saw codes; a code without a text gives an empty entry.
    void detected(const QStringList &rawValues);
    void errorChanged();
    void torchAvailabilityChanged();
};

// Makes the scanner of one page; tests give a scripted one.
using QrScannerFactory = std::function<std::unique_ptr<QrScanner>()>;
extern const Provider<QrScannerFactory> qrScannerFactoryProvider;

} // namespace lanmere
