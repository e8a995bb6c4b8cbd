import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The new account's avatar on the profile step: the letter avatar of the nickname, or the
// picture the user picked cut to a circle, with a camera badge; a click asks for a picture.
Item {
    id: avatar

    property string name
    // The picked picture as a file URL; empty for the letter avatar.
    property string picture

    signal pickRequested()

    width: 100
    height: 100

    AvatarWidget {
        objectName: "letterAvatar"
        visible: avatar.picture.length === 0
        name: avatar.name
        size: 100
    }

    Canvas {
        id: pictureCanvas

        objectName: "pickedAvatar"
        anchors.fill: parent
        visible: avatar.picture.length > 0
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!isImageLoaded(avatar.picture))
                return
            ctx.save()
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI)
            ctx.clip()
            ctx.drawImage(avatar.picture, 0, 0, width, height)
            ctx.restore()
        }
        onImageLoaded: requestPaint()
        Component.onCompleted: if (avatar.picture.length > 0) loadImage(avatar.picture)

        Connections {
            function onPictureChanged() {
                if (avatar.picture.length > 0)
                    pictureCanvas.loadImage(avatar.picture)
                pictureCanvas.requestPaint()
            }

            target: avatar
        }
    }

    Rectangle {
        x: parent.width - width + 2
        y: parent.height - height + 2
        width: 32
        height: 32
        radius: width / 2
        color: Theme.accent
        border.width: 3
        border.color: Theme.colors.canvas

        AppIcon {
            anchors.centerIn: parent
            width: 16
            height: 16
            glyph: "photo_camera"
            color: Theme.colors.onAccent
        }
    }

    MouseArea {
        objectName: "avatarPicker"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: avatar.pickRequested()
    }

    AppToolTip {
        visible: pickerHover.hovered
        text: "选择头像"
    }

    HoverHandler {
        id: pickerHover
    }
}
