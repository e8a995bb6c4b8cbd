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
    Q_PROPERTY(QColor failure READ failure CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor stepRing READ stepRing CONSTANT)
public:
    using QObject::QObject;

    static QColor darkBackground() { return QColor::fromRgba(0xFF0E0E0E); }
    static QColor lightBackground();
    static QColor brand();
    static QColor onBrand();
    // The tile a QR code sits on: white in both themes, as scanners expect.
    static QColor codeTile() { return onBrand(); }
    // The message lines of the forms: errors red, confirmations green.
    static QColor failure() { return QColor::fromRgba(0xFFE53935); }
    static QColor success() { return QColor::fromRgba(0xFF4FAE4E); }
    // The ring of a step still to come, in the light theme.
    static QColor stepRing() { return QColor::fromRgba(0xFFE0E0E0); }
};

} // namespace lanmere
