/*
 * Holds the colours and sizes of the privacy screens as a plain value for QML. Only three colours
 * depend on the theme and have no default, so a usable object comes from light() or dark(). The
 * rest are defaults shared by both.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The privacy and security page, its sheets and dialogs, and the blocked users page
// (`Theme.privacy.…`), in both themes.
struct PrivacyRoles
{
    // Lets QML read the fields of a copyable value that is not a QObject; a new field also needs
    // its own property line to be visible there.
    Q_GADGET
    QML_VALUE_TYPE(privacyRoles)
    // The picker's mark on the current choice.
    Q_PROPERTY(QColor checkMark MEMBER checkMark)
    // "终止所有其他设备", "删除我的账号".
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(double sectionGap MEMBER sectionGap)
    Q_PROPERTY(double bottomSpace MEMBER bottomSpace)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double progressSize MEMBER progressSize)
    // The blocked users page.
    Q_PROPERTY(QColor blockedBackground MEMBER blockedBackground)
    Q_PROPERTY(QColor blockedBar MEMBER blockedBar)
    Q_PROPERTY(QColor blockedCard MEMBER blockedCard)
    Q_PROPERTY(QColor unblock MEMBER unblock)
    Q_PROPERTY(double blockedCardRadius MEMBER blockedCardRadius)
    Q_PROPERTY(double blockedCardInset MEMBER blockedCardInset)
    Q_PROPERTY(double blockedCardGap MEMBER blockedCardGap)
    Q_PROPERTY(double blockedListPadding MEMBER blockedListPadding)
    Q_PROPERTY(double blockedAvatarSize MEMBER blockedAvatarSize)
    Q_PROPERTY(double blockedTitleSize MEMBER blockedTitleSize)
    Q_PROPERTY(double blockedHandleSize MEMBER blockedHandleSize)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)

public:
    QColor checkMark = QColor::fromRgba(0xFF6366F1);
    QColor destructive = QColor::fromRgba(0xFFE53935);
    double sectionGap = 24;
    double bottomSpace = 40;
    double sheetRadius = 16;
    double progressSize = 40;
    // This and the next two are invalid colours until a factory sets them.
    QColor blockedBackground;
    QColor blockedBar;
    QColor blockedCard;
    // Equal to checkMark but stored separately, so each can change alone.
    QColor unblock = QColor::fromRgba(0xFF6366F1);
    double blockedCardRadius = 12;
    double blockedCardInset = 16;
    double blockedCardGap = 4;
    double blockedListPadding = 16;
    double blockedAvatarSize = 48;
    double blockedTitleSize = 16;
    double blockedHandleSize = 14;
    double emptyIconSize = 64;

    static PrivacyRoles light();
    static PrivacyRoles dark();

    // Compares all fields, including those that do not vary by theme.
    friend bool operator==(const PrivacyRoles &, const PrivacyRoles &) = default;
};

} // namespace lanmere
