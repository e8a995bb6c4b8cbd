/*
 * Carries the sizes, opacities, durations and colours of the attachment UI as one plain value that
 * QML can read. Measurements have their defaults in the struct and are the same in both themes,
 * while colours start out invalid and are filled by light() or dark(). Callers should therefore
 * take an instance from one of those two functions, not from the default constructor. The value
 * holds no link to the theme it came from, so a theme change means replacing it whole.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The attachment sheet, the size dialog and the voice recording bar (`Theme.attachments.optionCircle`).
struct AttachmentRoles
{
    // A gadget has properties but no signals, so nothing announces a change to a single member. A
    // new field needs its own Q_PROPERTY line as well, or QML cannot read it.
    Q_GADGET
    QML_VALUE_TYPE(attachmentRoles)
    // The sheet's choices: a tinted circle with its icon or picture over a small label.
    Q_PROPERTY(double optionCircle MEMBER optionCircle)
    Q_PROPERTY(double optionIcon MEMBER optionIcon)
    Q_PROPERTY(double optionImage MEMBER optionImage)
    Q_PROPERTY(double optionTint MEMBER optionTint)
    Q_PROPERTY(double optionGap MEMBER optionGap)
    Q_PROPERTY(double optionLabelGap MEMBER optionLabelGap)
    Q_PROPERTY(double sheetBottomSpace MEMBER sheetBottomSpace)
    Q_PROPERTY(QColor optionLabel MEMBER optionLabel)
    // The size dialog's warning.
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor warningFill MEMBER warningFill)
    Q_PROPERTY(double warningCircle MEMBER warningCircle)
    Q_PROPERTY(double warningIcon MEMBER warningIcon)
    // The recording bar.
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor barBorder MEMBER barBorder)
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(QColor recordRed MEMBER recordRed)
    Q_PROPERTY(QColor recordAccent MEMBER recordAccent)
    Q_PROPERTY(QColor onRecord MEMBER onRecord)
    Q_PROPERTY(QColor cancelFill MEMBER cancelFill)
    Q_PROPERTY(double cancelCircle MEMBER cancelCircle)
    Q_PROPERTY(double cancelCircleActive MEMBER cancelCircleActive)
    Q_PROPERTY(double cancelGlow MEMBER cancelGlow)
    Q_PROPERTY(double dot MEMBER dot)
    Q_PROPERTY(double pillMinOpacity MEMBER pillMinOpacity)
    Q_PROPERTY(double pillPulseOpacity MEMBER pillPulseOpacity)
    Q_PROPERTY(int pulseDuration MEMBER pulseDuration)
    Q_PROPERTY(double meterWidth MEMBER meterWidth)
    Q_PROPERTY(double meterHeight MEMBER meterHeight)
    Q_PROPERTY(double sendCircle MEMBER sendCircle)
    Q_PROPERTY(double barIcon MEMBER barIcon)
    Q_PROPERTY(int growDuration MEMBER growDuration)
    Q_PROPERTY(int hintFadeDuration MEMBER hintFadeDuration)

public:
    double optionCircle = 56;
    double optionIcon = 26;
    double optionImage = 32;
    double optionTint = 0.15;
    double optionGap = 20;
    double optionLabelGap = 6;
    double sheetBottomSpace = 20;
    // A default QColor is invalid, so a colour added here has to be assigned in the shared helper
    // or in both light() and dark().
    QColor optionLabel;
    QColor warning;
    QColor warningFill;
    double warningCircle = 64;
    double warningIcon = 32;
    QColor barFill;
    QColor barBorder;
    double barHeight = 72;
    QColor recordRed;
    QColor recordAccent;
    QColor onRecord;
    QColor cancelFill;
    double cancelCircle = 44;
    // Larger than the resting cancelCircle: going from 44 to 56 adds 6 on each side of the centre.
    double cancelCircleActive = 56;
    double cancelGlow = 12;
    double dot = 8;
    double pillMinOpacity = 0.1;
    double pillPulseOpacity = 0.1;
    int pulseDuration = 1000;
    double meterWidth = 60;
    double meterHeight = 40;
    double sendCircle = 48;
    double barIcon = 22;
    int growDuration = 200;
    int hintFadeDuration = 150;

    static AttachmentRoles light();
    static AttachmentRoles dark();

    // Compares member by member, so a new field takes part without further work as long as its
    // type has an operator==.
    friend bool operator==(const AttachmentRoles &, const AttachmentRoles &) = default;
};

} // namespace lanmere
