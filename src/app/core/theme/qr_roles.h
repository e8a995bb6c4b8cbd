/*
 * Describes the QR scanner and the group code page as one copyable value, which Theme returns as
 * Theme.qr. Tokens that are the same in both themes have their value right here, except the three
 * scanner text styles, which sharedQrRoles() fills in. The other text styles and three surfaces
 * have no design value in this struct either; light() and dark() return them set for their theme.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The QR scanner (its black camera page, frame, texts and user sheet) and the group QR code
// page, in both themes (`Theme.qr.codeSize`).
struct QrRoles
{
    // The MEMBER part of a property line has to name an existing field, while the name before it
    // is the one QML uses.
    Q_GADGET
    QML_VALUE_TYPE(qrRoles)
    // The scanner page.
    Q_PROPERTY(QColor scannerBackground MEMBER scannerBackground)
    Q_PROPERTY(QColor scannerForeground MEMBER scannerForeground)
    Q_PROPERTY(QColor overlay MEMBER overlay)
    Q_PROPERTY(double bottomMargin MEMBER bottomMargin)
    Q_PROPERTY(double errorIconSize MEMBER errorIconSize)
    Q_PROPERTY(lanmere::TextStyle hint MEMBER hint)
    Q_PROPERTY(lanmere::TextStyle subHint MEMBER subHint)
    Q_PROPERTY(lanmere::TextStyle errorText MEMBER errorText)
    // The scanned user's sheet.
    Q_PROPERTY(QColor sheetSurface MEMBER sheetSurface)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double sheetAvatarSize MEMBER sheetAvatarSize)
    Q_PROPERTY(double sheetButtonHeight MEMBER sheetButtonHeight)
    Q_PROPERTY(lanmere::TextStyle sheetName MEMBER sheetName)
    Q_PROPERTY(lanmere::TextStyle sheetMeta MEMBER sheetMeta)
    // The group QR code page.
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor codeBlock MEMBER codeBlock)
    Q_PROPERTY(QColor codeModule MEMBER codeModule)
    Q_PROPERTY(double cardMaxWidth MEMBER cardMaxWidth)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double avatarRadius MEMBER avatarRadius)
    Q_PROPERTY(double codeSize MEMBER codeSize)
    Q_PROPERTY(double codeQuietZone MEMBER codeQuietZone)
    Q_PROPERTY(double codeMargin MEMBER codeMargin)
    Q_PROPERTY(double codeRadius MEMBER codeRadius)
    Q_PROPERTY(lanmere::TextStyle groupName MEMBER groupName)
    Q_PROPERTY(lanmere::TextStyle memberCount MEMBER memberCount)
    Q_PROPERTY(lanmere::TextStyle caption MEMBER caption)

public:
    QColor scannerBackground = Qt::black;
    QColor scannerForeground = Qt::white;
    QColor overlay = QColor(0, 0, 0, 153); // black at 60 %
    double bottomMargin = 52;
    double errorIconSize = 64;
    TextStyle hint;
    TextStyle subHint;
    TextStyle errorText;

    // Invalid until light() or dark() sets it, as are pageBackground and cardFill below.
    QColor sheetSurface;
    double sheetRadius = 24;
    double sheetAvatarSize = 68; // a circle of radius 34
    double sheetButtonHeight = 46;
    TextStyle sheetName;
    TextStyle sheetMeta;

    QColor pageBackground;
    QColor cardFill;
    QColor codeBlock = Qt::white; // white in both themes: the code must stay readable
    // Fixed like the block behind it, so the modules keep their contrast in the dark theme too,
    // where the card turns to 0xFF1C1C1E.
    QColor codeModule = Qt::black;
    double cardMaxWidth = 420;
    double cardRadius = 20;
    double avatarSize = 84;
    double avatarRadius = 22;
    double codeSize = 240;
    double codeQuietZone = 10;
    double codeMargin = 16;
    double codeRadius = 16;
    TextStyle groupName;
    TextStyle memberCount;
    TextStyle caption;

    static QrRoles light();
    static QrRoles dark();

    // Defaulted, so it covers colours, sizes and nested text styles alike, and a later member
    // joins the comparison by itself.
    friend bool operator==(const QrRoles &, const QrRoles &) = default;
};

} // namespace lanmere
