#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The colours screens bind, named by what they are for and resolved for one theme: a screen
// binds `Theme.colors.separator` and never picks a colour by the theme itself. Translucent
// roles are laid over whatever lies beneath (hover, pressed, selection, scrim); the soft ones
// are solid tints that read on the surface.
struct ColorRoles
{
    Q_GADGET
    QML_VALUE_TYPE(colorRoles)
    // Surfaces, from the window's base up to what floats over it.
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor canvas MEMBER canvas)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)
    Q_PROPERTY(QColor surfaceGrouped MEMBER surfaceGrouped)
    Q_PROPERTY(QColor surfaceRaised MEMBER surfaceRaised)
    Q_PROPERTY(QColor surfaceFloating MEMBER surfaceFloating)
    Q_PROPERTY(QColor paper MEMBER paper)
    // Text and icons.
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary)
    Q_PROPERTY(QColor textMuted MEMBER textMuted)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    // Lines.
    Q_PROPERTY(QColor separator MEMBER separator)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineStrong MEMBER outlineStrong)
    Q_PROPERTY(QColor track MEMBER track)
    // States laid over a surface.
    Q_PROPERTY(QColor hover MEMBER hover)
    Q_PROPERTY(QColor pressed MEMBER pressed)
    Q_PROPERTY(QColor control MEMBER control)
    Q_PROPERTY(QColor selection MEMBER selection)
    Q_PROPERTY(QColor highlight MEMBER highlight)
    // The brand accent.
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentBright MEMBER accentBright)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft)
    Q_PROPERTY(QColor accentSoftHover MEMBER accentSoftHover)
    // States of things: failure or deletion, success, caution, information.
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor destructiveSoft MEMBER destructiveSoft)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor successSoft MEMBER successSoft)
    Q_PROPERTY(QColor onSuccessSoft MEMBER onSuccessSoft)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor warningSoft MEMBER warningSoft)
    Q_PROPERTY(QColor info MEMBER info)
    Q_PROPERTY(QColor infoSoft MEMBER infoSoft)
    Q_PROPERTY(QColor onInfoSoft MEMBER onInfoSoft)
    Q_PROPERTY(QColor badgeMuted MEMBER badgeMuted)
    // Over pictures, wallpapers and dimmed screens.
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor onScrim MEMBER onScrim)
    Q_PROPERTY(QColor onWallpaper MEMBER onWallpaper)
    Q_PROPERTY(QColor onWallpaperMuted MEMBER onWallpaperMuted)
    Q_PROPERTY(QColor shadow MEMBER shadow)

public:
    QColor background;      // the window behind everything: the shell, a conversation's wallpaper
    QColor canvas;          // a plain page of content: white or black (search, splash, sign-in)
    QColor surface;         // lists, sidebars and sheets
    QColor surfaceVariant;  // a band set off from the surface (the navigation rail)
    QColor surfaceGrouped;  // a page of grouped rows (the right panel's pages)
    QColor surfaceRaised;   // bars and buttons raised over the surface
    QColor surfaceFloating; // menus and floating cards
    QColor paper;           // white in both themes: what must stay light (a QR code's tile)

    QColor textPrimary;
    QColor textSecondary;   // subtitles, hints, section headers
    QColor textMuted;       // times, marks, placeholders, disabled labels
    QColor onAccent;        // on the accent and on the strong state colours

    QColor separator;       // between rows and panes
    QColor outline;         // a hairline round a card or strip, on any surface
    QColor outlineStrong;   // grab handles, rings of empty marks
    QColor track;           // the unfilled part of a meter

    QColor hover;
    QColor pressed;
    QColor control;         // the fill of a search box or chip on the surface
    QColor selection;       // a selected row
    QColor highlight;       // the item a jump landed on

    QColor accent;
    QColor accentBright;    // the far end of an accent gradient
    QColor accentSoft;      // an accent-tinted tile or pill
    QColor accentSoftHover;

    QColor destructive;
    QColor destructiveSoft;
    QColor success;
    QColor successSoft;
    QColor onSuccessSoft;
    QColor warning;
    QColor warningSoft;
    QColor info;
    QColor infoSoft;
    QColor onInfoSoft;
    QColor badgeMuted;      // a count that asks for no attention (a muted chat's unread)

    QColor scrim;           // the dim behind a modal dialog
    QColor onScrim;         // text and marks over a scrim or a wallpaper
    QColor onWallpaper;     // greys that read on the light and the dark wallpapers alike,
    QColor onWallpaperMuted; // the same in both themes
    QColor shadow;          // opaque: each shadow gives its own opacity

    static ColorRoles light();
    static ColorRoles dark();

    friend bool operator==(const ColorRoles &, const ColorRoles &) = default;
};

} // namespace lanmere
