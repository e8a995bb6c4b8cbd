/*
 * Maps each kind of scanner failure to one fixed message, and kinds with the same remedy share a
 * text.
 */
#include "features/chat/pages/qr_scanner_page/scanner_error_text.h"

namespace lanmere {

QString scannerErrorText(QrScannerErrorKind kind)
{
    switch (kind) {
    case QrScannerErrorKind::alreadyRunning:
    case QrScannerErrorKind::initializing:
        return QStringLiteral("扫码器正在初始化，请稍后重试");
    case QrScannerErrorKind::disposed:
        return QStringLiteral("扫码器已关闭，请重新进入页面");
    case QrScannerErrorKind::notStarted:
        return QStringLiteral("扫码器尚未准备好，请稍后重试");
    // Leaves the switch for the final return, which also serves a value outside the listed ones.
    // Without a default label, a compiler that checks enum switches can warn when a new kind is
    // not handled.
    case QrScannerErrorKind::genericError:
        break;
    case QrScannerErrorKind::permissionDenied:
        return QStringLiteral("相机权限被拒绝，请到系统设置里允许相机权限");
    case QrScannerErrorKind::unsupported:
        return QStringLiteral("当前设备不支持扫码功能");
    case QrScannerErrorKind::notAttached:
        return QStringLiteral("扫码器尚未连接，请重新进入页面");
    }
    return QStringLiteral("相机初始化失败，请重试或使用相册识别");
}

} // namespace lanmere
