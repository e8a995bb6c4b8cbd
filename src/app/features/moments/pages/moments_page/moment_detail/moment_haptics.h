#pragma once

#include <QObject>
#include <QtQmlIntegration>

namespace lanmere {

// Haptic pulses for the moment views that have no view model of their own (a comment's heart),
// as the in-app vibration setting of the context's engine allows: `MomentHaptics.selection(item)`.
class MomentHaptics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static void selection(QObject *context);
};

} // namespace lanmere
