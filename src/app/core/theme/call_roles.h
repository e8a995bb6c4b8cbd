#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The call screens and the camera step before a video call, in both themes (`Theme.call.…`).
struct CallRoles
{
    Q_GADGET
    QML_VALUE_TYPE(callRoles)
    Q_PROPERTY(double cameraDialogContentWidth MEMBER cameraDialogContentWidth)
    Q_PROPERTY(QColor videoPlaceholderFill MEMBER videoPlaceholderFill)
    Q_PROPERTY(QColor videoPlaceholderText MEMBER videoPlaceholderText)
public:
    double cameraDialogContentWidth = 420;
    // A stream drawn without a picture of its own (a test's media runtime).
    QColor videoPlaceholderFill;
    QColor videoPlaceholderText;

    static CallRoles light();
    static CallRoles dark();

    friend bool operator==(const CallRoles &, const CallRoles &) = default;
};

} // namespace lanmere
