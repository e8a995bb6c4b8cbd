/*
 * Gathers the look of the file, voice and video bubbles and of the player in one value that QML
 * reads through its properties. Numbers and text styles get their values in this header, while
 * colours are declared bare and receive theirs when light() or dark() builds the value. Both
 * functions return equal values, so code that picks one by theme gets the same result either way.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The file, voice and video bubbles and the video player (`Theme.messageMedia.fileWidth`):
// their fixed colours over media, sizes and texts.
struct MessageMediaRoles
{
    // moc records property types as they are written, so TextStyle carries its namespace in the
    // property lines although the fields below do without it.
    Q_GADGET
    QML_VALUE_TYPE(messageMediaRoles)
    // File bubble
    Q_PROPERTY(double fileWidth MEMBER fileWidth)
    Q_PROPERTY(double fileTile MEMBER fileTile)
    Q_PROPERTY(double fileTileRadius MEMBER fileTileRadius)
    Q_PROPERTY(double fileTileOpacity MEMBER fileTileOpacity)
    Q_PROPERTY(double fileRing MEMBER fileRing)
    Q_PROPERTY(double ringTrackOpacity MEMBER ringTrackOpacity)
    Q_PROPERTY(double fileIcon MEMBER fileIcon)
    Q_PROPERTY(double downloadingIcon MEMBER downloadingIcon)
    Q_PROPERTY(double doneBadge MEMBER doneBadge)
    Q_PROPERTY(QColor doneFill MEMBER doneFill)
    Q_PROPERTY(double pulseScale MEMBER pulseScale)
    Q_PROPERTY(int pulseDuration MEMBER pulseDuration)
    Q_PROPERTY(double sizeOpacity MEMBER sizeOpacity)
    Q_PROPERTY(lanmere::TextStyle fileName MEMBER fileName)
    Q_PROPERTY(lanmere::TextStyle fileMeta MEMBER fileMeta)
    Q_PROPERTY(lanmere::TextStyle filePercent MEMBER filePercent)
    // Voice bubble
    Q_PROPERTY(double voiceMinWidth MEMBER voiceMinWidth)
    Q_PROPERTY(double voiceButton MEMBER voiceButton)
    Q_PROPERTY(QColor voiceIdle MEMBER voiceIdle)
    Q_PROPERTY(double waveWidth MEMBER waveWidth)
    Q_PROPERTY(double waveHeight MEMBER waveHeight)
    Q_PROPERTY(double waveBar MEMBER waveBar)
    Q_PROPERTY(double waveIdleOpacity MEMBER waveIdleOpacity)
    Q_PROPERTY(int rippleDuration MEMBER rippleDuration)
    Q_PROPERTY(double voiceTextOpacity MEMBER voiceTextOpacity)
    Q_PROPERTY(lanmere::TextStyle voiceDuration MEMBER voiceDuration)
    // Video card
    Q_PROPERTY(QColor videoPlaceholder MEMBER videoPlaceholder)
    Q_PROPERTY(QColor videoPlaceholderContent MEMBER videoPlaceholderContent)
    Q_PROPERTY(QColor videoTopShade MEMBER videoTopShade)
    Q_PROPERTY(QColor videoBottomShade MEMBER videoBottomShade)
    Q_PROPERTY(QColor playDisc MEMBER playDisc)
    Q_PROPERTY(QColor playDiscPressed MEMBER playDiscPressed)
    Q_PROPERTY(QColor playGlyph MEMBER playGlyph)
    Q_PROPERTY(QColor mediaScrim MEMBER mediaScrim)
    Q_PROPERTY(QColor onVideo MEMBER onVideo)
    Q_PROPERTY(QColor onVideoTrack MEMBER onVideoTrack)
    Q_PROPERTY(double playDiscSize MEMBER playDiscSize)
    Q_PROPERTY(double playDiscPressedSize MEMBER playDiscPressedSize)
    Q_PROPERTY(double uploadRing MEMBER uploadRing)
    Q_PROPERTY(double pressedScale MEMBER pressedScale)
    Q_PROPERTY(lanmere::TextStyle chipText MEMBER chipText)
    Q_PROPERTY(lanmere::TextStyle uploadText MEMBER uploadText)
    Q_PROPERTY(lanmere::TextStyle placeholderText MEMBER placeholderText)
    // Video player
    Q_PROPERTY(QColor playerBackground MEMBER playerBackground)
    Q_PROPERTY(QColor playerTopShade MEMBER playerTopShade)
    Q_PROPERTY(QColor playerBottomShade MEMBER playerBottomShade)
    Q_PROPERTY(QColor playerLoadingDisc MEMBER playerLoadingDisc)
    Q_PROPERTY(QColor playerMuted MEMBER playerMuted)
    Q_PROPERTY(QColor savedCheck MEMBER savedCheck)
    Q_PROPERTY(double playerButton MEMBER playerButton)
    Q_PROPERTY(lanmere::TextStyle playerTime MEMBER playerTime)
    Q_PROPERTY(lanmere::TextStyle playerPrompt MEMBER playerPrompt)
    Q_PROPERTY(lanmere::TextStyle playerLoading MEMBER playerLoading)
public:
    double fileWidth = 260;
    double fileTile = 48;
    double fileTileRadius = 12;
    // A plain factor from 0 to 1. The struct holds no colour for the tile, so whoever uses this
    // role supplies the colour it applies to.
    double fileTileOpacity = 0.15;
    // Fits inside the tile: 40 centred in 48 leaves 4 on each side. Enlarging the ring beyond
    // fileTile would make it overhang.
    double fileRing = 40;
    double ringTrackOpacity = 0.2;
    double fileIcon = 24;
    double downloadingIcon = 20;
    double doneBadge = 18;
    // Invalid until sharedRoles() sets it, like the other colours here, so take a value from
    // light() or dark() instead of default-constructing one.
    QColor doneFill;
    double pulseScale = 1.1;
    int pulseDuration = 1500;
    double sizeOpacity = 0.6;
    // Only size and weight are given. The other TextStyle members keep their own defaults, so
    // these styles set no colour of their own.
    TextStyle fileName{16, 500};
    TextStyle fileMeta{13, 400};
    TextStyle filePercent{13, 600};

    double voiceMinWidth = 160;
    double voiceButton = 40;
    QColor voiceIdle;
    double waveWidth = 100;
    double waveHeight = 24;
    double waveBar = 3;
    double waveIdleOpacity = 0.3;
    int rippleDuration = 600;
    double voiceTextOpacity = 0.7;
    TextStyle voiceDuration{13, 400};

    QColor videoPlaceholder;
    QColor videoPlaceholderContent;
    QColor videoTopShade;
    QColor videoBottomShade;
    QColor playDisc;
    QColor playDiscPressed;
    QColor playGlyph;
    QColor mediaScrim; // the chips, the upload disc, the player's round button
    // Opaque white. onVideoTrack is the same white at 0.3, so the two stay related only while both
    // are edited together.
    QColor onVideo;
    QColor onVideoTrack;
    double playDiscSize = 60;
    // Nine tenths of playDiscSize, 60 down to 54. It is independent of pressedScale, which would
    // give 57 (60 x 0.95).
    double playDiscPressedSize = 54;
    double uploadRing = 48;
    double pressedScale = 0.95;
    TextStyle chipText{12, 500};
    TextStyle uploadText{12, 600};
    TextStyle placeholderText{14, 400};

    QColor playerBackground;
    // The player's shades are heavier than the video card's: 0.5 at the top and 0.7 at the bottom,
    // against 0.3 and 0.4.
    QColor playerTopShade;
    QColor playerBottomShade;
    QColor playerLoadingDisc;
    QColor playerMuted;
    QColor savedCheck;
    double playerButton = 64;
    TextStyle playerTime{12, 400};
    TextStyle playerPrompt{13, 400};
    TextStyle playerLoading{14, 400};

    // Media look the same over either theme.
    static MessageMediaRoles light();
    static MessageMediaRoles dark();

    // Being defaulted, it needs operator== on TextStyle as well as on QColor. If either lacked
    // one, this operator would be deleted and comparisons would no longer compile.
    friend bool operator==(const MessageMediaRoles &, const MessageMediaRoles &) = default;
};

} // namespace lanmere
