#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The call screens, the floating call and meeting cards and the camera step before a video
// call, in both themes (`Theme.call.…`). The call screens stay dark in the light theme too: a call is shown
// over the user's face and the peer's picture, where a bright page would glare.
struct CallRoles
{
    Q_GADGET
    QML_VALUE_TYPE(callRoles)
    Q_PROPERTY(double cameraDialogContentWidth MEMBER cameraDialogContentWidth)
    Q_PROPERTY(QColor videoPlaceholderFill MEMBER videoPlaceholderFill)
    Q_PROPERTY(QColor videoPlaceholderText MEMBER videoPlaceholderText)
    Q_PROPERTY(QColor screen MEMBER screen)
    Q_PROPERTY(QColor videoScreen MEMBER videoScreen)
    Q_PROPERTY(QColor ringingScreen MEMBER ringingScreen)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText)
    Q_PROPERTY(QColor avatarRing MEMBER avatarRing)
    Q_PROPERTY(QColor ringingHalo MEMBER ringingHalo)
    Q_PROPERTY(QColor connected MEMBER connected)
    Q_PROPERTY(QColor pending MEMBER pending)
    Q_PROPERTY(QColor accept MEMBER accept)
    Q_PROPERTY(QColor hangUp MEMBER hangUp)
    Q_PROPERTY(QColor control MEMBER control)
    Q_PROPERTY(QColor controlIcon MEMBER controlIcon)
    Q_PROPERTY(QColor controlHighlighted MEMBER controlHighlighted)
    Q_PROPERTY(QColor controlHighlightedIcon MEMBER controlHighlightedIcon)
    Q_PROPERTY(QColor scrimEdge MEMBER scrimEdge)
    Q_PROPERTY(QColor previewFrame MEMBER previewFrame)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
    Q_PROPERTY(double controlSize MEMBER controlSize)
    Q_PROPERTY(double compactControlSize MEMBER compactControlSize)
    Q_PROPERTY(double answerControlSize MEMBER answerControlSize)
    Q_PROPERTY(double miniControlSize MEMBER miniControlSize)
    Q_PROPERTY(double controlRadius MEMBER controlRadius)
    Q_PROPERTY(double previewWidth MEMBER previewWidth)
    Q_PROPERTY(double previewHeight MEMBER previewHeight)
    Q_PROPERTY(double previewRadius MEMBER previewRadius)
    Q_PROPERTY(double cardWidth MEMBER cardWidth)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(QColor meetingCardBorder MEMBER meetingCardBorder)
    Q_PROPERTY(QColor meetingTileTop MEMBER meetingTileTop)
    Q_PROPERTY(QColor meetingTileBottom MEMBER meetingTileBottom)
    Q_PROPERTY(QColor meetingTag MEMBER meetingTag)
    Q_PROPERTY(double meetingCardWidth MEMBER meetingCardWidth)
    Q_PROPERTY(double meetingTileSize MEMBER meetingTileSize)
    Q_PROPERTY(double meetingTileRadius MEMBER meetingTileRadius)
    Q_PROPERTY(double meetingButtonHeight MEMBER meetingButtonHeight)
public:
    double cameraDialogContentWidth = 420;
    // A stream drawn without a picture of its own (a test's media runtime).
    QColor videoPlaceholderFill;
    QColor videoPlaceholderText;
    // The centred layout's and the ringing page's screen; the video layout's, under the picture.
    QColor screen;
    QColor videoScreen;
    // The ringing page's screen, through which the page below still shows faintly.
    QColor ringingScreen;
    QColor text;
    QColor secondaryText;
    // The faint ring round the peer's avatar, and the ringing page's green-tinted circle.
    QColor avatarRing;
    QColor ringingHalo;
    // The status while connected (the duration) and before.
    QColor connected;
    QColor pending;
    QColor accept;
    QColor hangUp;
    // A round button plain and highlighted.
    QColor control;
    QColor controlIcon;
    QColor controlHighlighted;
    QColor controlHighlightedIcon;
    // The video layout's gradients darken the picture's edges towards this.
    QColor scrimEdge;
    QColor previewFrame;
    QColor card;
    QColor cardShadow;
    double controlSize = 56;
    double compactControlSize = 52;
    double answerControlSize = 64;
    double miniControlSize = 36;
    double controlRadius = 18;
    double previewWidth = 180;
    double previewHeight = 135;
    double previewRadius = 8;
    double cardWidth = 160;
    double cardRadius = 16;
    // The floating meeting card: its faint edge, the kind's tile in a blue gradient, the tags.
    QColor meetingCardBorder;
    QColor meetingTileTop;
    QColor meetingTileBottom;
    QColor meetingTag;
    double meetingCardWidth = 186;
    double meetingTileSize = 42;
    double meetingTileRadius = 12;
    double meetingButtonHeight = 32;

    static CallRoles light();
    static CallRoles dark();

    friend bool operator==(const CallRoles &, const CallRoles &) = default;
};

} // namespace lanmere
