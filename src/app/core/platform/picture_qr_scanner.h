#pragma once

#include "core/platform/qr_scanner.h"

namespace lanmere {

// The scanner of this build: the camera has no source here, so starting fails without a kind
// (the preview stays black) and the torch request fails; pictures are read with ZXing on a
// thread of the scanner's own, so a large picture never holds up the UI.
class PictureQrScanner final : public QrScanner
{
    Q_OBJECT
public:
    using QrScanner::QrScanner;

    QCoro::Task<bool> start() override;
    QCoro::Task<> stop() override;
    QCoro::Task<bool> toggleTorch() override;
    QCoro::Task<std::optional<QStringList>> analyzeImage(QString path) override;
    std::optional<QrScannerError> error() const override { return std::nullopt; }
};

} // namespace lanmere
