import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The preview card's top bar: the back mark, the chat's name (with the muted mark) over the
// online state or member count, and the avatar.
Item {
    id: header

    required property colorRoles colors
    property string name
    property string avatar
    property string colorKey
    property bool muted: false
    property string subtitle
    property bool online: false
    property color textColour
    property color mutedColour
    // What lies under the header (the card's wallpaper): its tint lies over a blur of it.
    property Item blurSource: null

    height: 60

    // Rounded like the card above, square where the messages begin: the lower corners are
    // cut off (one translucent layer, no overlapping patches).
    Item {
        anchors.fill: parent
        clip: true

        FrostedBackdrop {
            objectName: "previewHeaderBlur"
            width: parent.width
            height: parent.height + Theme.radius.lg
            source: header.blurSource
            sigma: Theme.chatHeader.blurSigma
            cornerRadius: Theme.radius.lg
        }
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.radius.lg
            color: Qt.alpha(header.colors.surfaceRaised, 0.85)
        }
    }

    Rectangle {
        id: back

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: width / 2
        color: header.colors.accentSoft

        AppIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            glyph: "chevron_left"
            color: Theme.accent
        }
    }

    Column {
        anchors.left: back.right
        anchors.leftMargin: 10
        anchors.right: avatarView.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        Row {
            width: parent.width
            spacing: Theme.spacing.xs

            Text {
                objectName: "previewTitle"
                width: Math.min(implicitWidth, parent.width - (header.muted ? 20 : 0))
                text: header.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.titleSmall.size
                font.weight: Font.DemiBold
                color: header.textColour
            }
            AppIcon {
                objectName: "previewMutedMark"
                anchors.verticalCenter: parent.verticalCenter
                visible: header.muted
                width: 16
                height: 16
                glyph: "volume_off"
                color: header.mutedColour
            }
        }
        Text {
            objectName: "previewSubtitle"
            width: parent.width
            text: header.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.labelSmall.size
            color: header.online ? header.colors.success : header.mutedColour
        }
    }

    AvatarWidget {
        id: avatarView

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        size: 38
        name: header.name
        avatarUrl: header.avatar
        userId: header.colorKey
    }
}
