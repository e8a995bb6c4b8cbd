#pragma once

#include <QString>

#include "core/platform/qr_scanner.h"

namespace lanmere {

// The scanner page's message for a kind of scanner failure.
QString scannerErrorText(QrScannerErrorKind kind);

} // namespace lanmere
