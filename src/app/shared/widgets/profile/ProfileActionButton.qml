import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A quick action of a profile screen: an icon with its caption below; the column takes only
// the height it needs. The group variant is the tinted look: a square tinted by the accent,
// red in icon, fill and caption when destructive. The user variant is the header look, drawn
// on the coloured profile header: a white circle, with a ring in place of the icon while
// `isLoading`, when taps are ignored. `tapped` is the action.
AbstractButton {
    id: root

    property string variant: "group"
    property string glyph
    property string label
    // The header look only.
    property bool isLoading: false
    // The tinted look only.
    property bool isDestructive: false
    readonly property bool headerLook: root.variant === "user"
    readonly property bool loadingShown: root.headerLook && root.isLoading
    readonly property color accent: !root.headerLook && root.isDestructive ? Theme.colors.destructive
                                                                           : Theme.colors.accent

    signal tapped

    text: root.label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    Accessible.name: root.label
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    onClicked: {
        if (!root.loadingShown)
            root.tapped()
    }

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: Theme.profile.actionCaptionGap

        Rectangle {
            id: tile

            objectName: "profileActionTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.profile.actionButtonSize
            height: width
            radius: root.headerLook ? width / 2 : Theme.profile.actionButtonRadius
            color: root.headerLook ? Theme.profile.headerButtonFill
                                   : Qt.alpha(root.accent, Theme.profile.actionTintOpacity)
            border.width: root.visualFocus ? 2 : 0
            border.color: root.headerLook ? Theme.profile.onHeader : Theme.colors.accent

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: root.down ? Theme.colors.pressed : root.hovered ? Theme.colors.hover : "transparent"
            }
            AppIcon {
                objectName: "profileActionIcon"
                anchors.centerIn: parent
                visible: !root.loadingShown
                width: Theme.profile.actionIconSize
                height: width
                glyph: root.glyph
                color: root.headerLook ? Theme.profile.onHeader : root.accent
            }
            AppSpinner {
                objectName: "profileActionRing"
                anchors.centerIn: parent
                visible: root.loadingShown
                width: Theme.profile.loadingRingSize
                height: width
                lineWidth: 2
                color: Theme.profile.onHeader
            }
        }
        AppText {
            objectName: "profileActionCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            horizontalAlignment: Text.AlignHCenter
            font: root.headerLook ? Theme.caption.font : Theme.profile.tintedCaptionText.font
            color: root.headerLook ? Theme.profile.onHeader
                                   : root.isDestructive ? Theme.colors.destructive : Theme.profile.tintedCaption
        }
    }
}
