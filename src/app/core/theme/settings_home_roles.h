#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The settings home: its profile card with the emoji status, the entry tiles, the version
// footer and its sheets (`Theme.settingsHome.avatarSize`), in both themes.
struct SettingsHomeRoles
{
    Q_GADGET
    QML_VALUE_TYPE(settingsHomeRoles)
    Q_PROPERTY(QColor badgeIcon MEMBER badgeIcon)
    Q_PROPERTY(QColor statusPlaceholderFill MEMBER statusPlaceholderFill)
    Q_PROPERTY(QColor statusPlaceholderIcon MEMBER statusPlaceholderIcon)
    Q_PROPERTY(QColor clearText MEMBER clearText)
    Q_PROPERTY(QColor check MEMBER check)
    Q_PROPERTY(QColor footerText MEMBER footerText)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double nameSize MEMBER nameSize)
    Q_PROPERTY(double statusSize MEMBER statusSize)
    Q_PROPERTY(double statusTextSize MEMBER statusTextSize)
    Q_PROPERTY(double statusPlaceholderRadius MEMBER statusPlaceholderRadius)
    Q_PROPERTY(double statusPlaceholderIconSize MEMBER statusPlaceholderIconSize)
    Q_PROPERTY(double badgeSize MEMBER badgeSize)
    Q_PROPERTY(double badgeRadius MEMBER badgeRadius)
    Q_PROPERTY(double badgeIconSize MEMBER badgeIconSize)
    Q_PROPERTY(double groupRadius MEMBER groupRadius)
    Q_PROPERTY(double embeddedBottomSpace MEMBER embeddedBottomSpace)
    Q_PROPERTY(double statusSheetFraction MEMBER statusSheetFraction)
    Q_PROPERTY(double logoSize MEMBER logoSize)
    Q_PROPERTY(double logoRadius MEMBER logoRadius)
    Q_PROPERTY(double aboutActionIconSize MEMBER aboutActionIconSize)

public:
    QColor badgeIcon;             // the white symbol on an entry's coloured square
    QColor statusPlaceholderFill; // the faint indigo square when there is no status
    QColor statusPlaceholderIcon;
    QColor clearText;             // "清除" in the status sheet
    QColor check;                 // the selected option's mark
    QColor footerText;
    QColor scrim;                 // behind the status sheet

    double avatarSize = 64;
    double nameSize = 20;
    double statusSize = 24;
    double statusTextSize = 19.2;
    double statusPlaceholderRadius = 6;
    double statusPlaceholderIconSize = 16;
    double badgeSize = 30;
    double badgeRadius = 8;
    double badgeIconSize = 18;
    double groupRadius = 12;
    double embeddedBottomSpace = 48;
    double statusSheetFraction = 0.5;
    double logoSize = 80;
    double logoRadius = 18;
    double aboutActionIconSize = 26;

    static SettingsHomeRoles light();
    static SettingsHomeRoles dark();

    friend bool operator==(const SettingsHomeRoles &, const SettingsHomeRoles &) = default;
};

} // namespace lanmere
