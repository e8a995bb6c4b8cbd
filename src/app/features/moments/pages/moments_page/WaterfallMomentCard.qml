import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One card of the waterfall: the first picture at its own aspect (4:3 until it is known), up
// to three lines of text, the author and the heart with the like count. A tap opens the
// moment, a long press or a right click asks for its menu at the pointer (window coordinates).
Rectangle {
    id: card

    required property moment record
    property bool isDark: Theme.dark

    signal liked
    signal tapped
    signal longPressed(point windowPosition)

    readonly property real inner: width - 2 * Theme.moments.cardPadding

    implicitHeight: body.y + body.height + Theme.moments.cardPadding
    height: implicitHeight
    radius: Theme.moments.cardRadius
    color: Theme.moments.cardFill
    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: card.record.userName + " " + card.record.content

    Keys.onReturnPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    Keys.onMenuPressed: card.longPressed(card.mapToItem(null, card.width / 2, card.height / 2))

    MediaImage {
        id: cover

        objectName: "momentCover"
        width: card.width
        height: visible ? width * (loadedWidth > 0 ? loadedHeight / loadedWidth : Theme.moments.imageAspect) : 0
        visible: card.record.coverUrl.length > 0
        source: card.record.coverUrl
        placeholderFill: Theme.moments.imageFill
        fillMode: Image.PreserveAspectCrop
    }

    Column {
        id: body

        x: Theme.moments.cardPadding
        y: cover.height + Theme.moments.cardPadding
        width: card.inner
        spacing: Theme.moments.cardPadding

        AppText {
            objectName: "momentText"
            width: parent.width
            visible: text.length > 0
            text: card.record.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: Theme.moments.contentLines
            elide: Text.ElideRight
            font: Theme.moments.content.font
            color: Theme.moments.content.color
        }

        Item {
            width: parent.width
            height: Math.max(avatar.height, heart.height)

            AvatarWidget {
                id: avatar

                anchors.verticalCenter: parent.verticalCenter
                size: Theme.moments.avatarSize
                name: card.record.userName
                avatarUrl: card.record.avatarUrl
                userId: card.record.userId
            }
            AppText {
                objectName: "momentAuthor"
                anchors.left: avatar.right
                anchors.leftMargin: Theme.spacing.xs
                anchors.right: heart.left
                anchors.rightMargin: Theme.spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                text: card.record.userName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.moments.author.font
                color: Theme.moments.author.color
            }
            Row {
                id: heart

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                AppIcon {
                    objectName: "momentHeart"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.moments.heartSize
                    height: width
                    glyph: card.record.isLiked ? "favorite" : "favorite_border"
                    color: card.record.isLiked ? Theme.moments.likedHeart : Theme.moments.heart
                }
                AppText {
                    objectName: "momentLikes"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.record.likeCount
                    font: Theme.moments.likes.font
                    color: Theme.moments.likes.color
                }
            }
            MouseArea {
                objectName: "momentLike"
                anchors.fill: heart
                anchors.margins: -Theme.spacing.xs
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: "点赞"
                onClicked: card.liked()
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: card.tapped()
        onLongPressed: card.longPressed(card.mapToItem(null, point.position))
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => card.longPressed(card.mapToItem(null, eventPoint.position))
    }
}
