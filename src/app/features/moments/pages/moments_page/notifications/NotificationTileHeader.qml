import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The top of a moment or comment tile: the avatar and the bold name, with what the tile puts
// under the name (its time, a tag) and at the right end.
Item {
    id: header

    required property notificationTile tile
    property real avatarSize: Theme.momentPages.tileAvatar
    // Beside the name on its line (a comment's tag).
    property alias nameTrailing: nameRow.data
    default property alias under: underName.data
    // At the right end (a more button).
    property alias trailing: trailingArea.data

    implicitHeight: Math.max(avatarSize, names.implicitHeight)

    AvatarWidget {
        id: avatar

        objectName: "tileAvatar"
        anchors.verticalCenter: parent.verticalCenter
        size: header.avatarSize
        name: header.tile.name
        avatarUrl: header.tile.avatarUrl
        userId: header.tile.userId
    }
    Column {
        id: names

        anchors.left: avatar.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: trailingArea.left
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        Row {
            id: nameRow

            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                objectName: "tileName"
                width: Math.min(implicitWidth, nameRow.width - (nameRow.children.length > 1 ? nameRow.children[1].width + nameRow.spacing : 0))
                text: header.tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.momentPages.name.font
                color: Theme.momentPages.name.color
            }
        }
        Item {
            id: underName

            width: parent.width
            height: childrenRect.height
        }
    }

    Item {
        id: trailingArea

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
