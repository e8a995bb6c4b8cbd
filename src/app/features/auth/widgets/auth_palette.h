#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The colours of the sign-in screens that the app theme does not hold: their own page
// backgrounds and the white of the branding column, which looks the same in both themes.
class AuthPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor darkBackground READ darkBackground CONSTANT)
    Q_PROPERTY(QColor lightBackground READ lightBackground CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor onBrand READ onBrand CONSTANT)
    Q_PROPERTY(QColor codeTile READ codeTile CONSTANT)
public:
    using QObject::QObject;

    static QColor darkBackground() { return QColor::fromRgba(0xFF0E0E0E); }
    static QColor lightBackground();
    static QColor brand();
    static QColor onBrand();
    // The tile a QR code sits on: white in both themes, as scanners expect.
    static QColor codeTile() { return onBrand(); }
};

} // namespace lanmere
