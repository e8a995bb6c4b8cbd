pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One card of the waterfall: the cover (a video's thumbnail with the play badge, one picture
// square, several with their count), two lines of text, the author and the heart with the like
// count. A tap opens the moment; a long press or a right click asks for its menu at the pointer
// (window coordinates). Liking a moment not liked yet bursts a heart over the card.
Item {
    id: card

    required property moment record
    required property waterfallTile tile
    property bool isDark: Theme.dark
    // The band of the feed worth drawing, in the card's parent's coordinates: a card outside
    // it is not drawn (a scroll then draws a few dozen cards, not the whole feed).
    property real shownTop: -Infinity
    property real shownBottom: Infinity

    signal liked
    signal tapped
    signal longPressed(point windowPosition)

    function handleLike() {
        if (!card.record.isLiked)
            burst.play()
        card.liked()
    }

    readonly property real inner: width - 2 * Theme.moments.cardPadding

    implicitHeight: body.y + body.height + Theme.moments.cardPadding
    height: implicitHeight
    visible: card.y + card.height >= card.shownTop && card.y <= card.shownBottom
    activeFocusOnTab: true
    opacity: 0
    Accessible.role: Accessible.Button
    Accessible.name: card.record.userName + " " + card.record.content
    Component.onCompleted: opacity = 1

    Behavior on opacity {
        NumberAnimation { duration: Motion.duration(Theme.momentOps.coverFade) }
    }

    Keys.onReturnPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    Keys.onMenuPressed: card.longPressed(card.mapToItem(null, card.width / 2, card.height / 2))

    LikeBurst {
        id: burst
    }

    SoftShadow {
        anchors.fill: face
        radius: Theme.momentOps.cardRadius
        color: Theme.momentOps.cardShadow
        blur: Theme.momentOps.cardShadowBlur
        offsetY: Theme.momentOps.cardShadowOffset
    }

    Rectangle {
        id: face

        width: card.width
        height: card.height
        radius: Theme.momentOps.cardRadius
        color: Theme.moments.cardFill
    }

    Repeater {
        model: card.tile.variant !== "none" ? 1 : 0

        Item {
            id: cover

            objectName: "momentCover"
            width: card.width
            height: width / card.tile.aspectRatio

            MediaImage {
                id: coverImage

                objectName: "momentCoverImage"
                anchors.fill: parent
                source: card.tile.coverSource
                corners: ({ topLeft: Theme.momentOps.cardRadius, topRight: Theme.momentOps.cardRadius })
                fillMode: Image.PreserveAspectCrop
                decodeSize: card.tile.decodeSize
                placeholderFill: Theme.momentOps.coverFill
                failureGlyph: card.tile.failureGlyph
                failureColor: Theme.momentOps.coverIcon
            }
            Rectangle {
                objectName: "momentPlayBadge"
                // A cover that failed shows the camera in its place.
                visible: card.tile.variant === "video" && coverImage.status !== Image.Error
                anchors.centerIn: parent
                width: Theme.momentOps.playBadge
                height: width
                radius: width / 2
                color: Theme.momentOps.badgeFill

                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.momentOps.playBadgeIcon
                    height: width
                    glyph: "play_arrow"
                    color: Theme.momentOps.onBadge
                }
            }
            Rectangle {
                objectName: "momentCountBadge"
                visible: card.tile.mediaCount !== ""
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.momentOps.countBadgeInset
                width: countRow.width + 2 * Theme.spacing.xs
                height: countRow.height + Theme.spacing.xs
                radius: Theme.momentOps.countBadgeRadius
                color: Theme.momentOps.badgeFill

                Row {
                    id: countRow

                    anchors.centerIn: parent
                    spacing: 2

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.momentOps.countBadgeIcon
                        height: width
                        glyph: "photo_library"
                        color: Theme.momentOps.onBadge
                    }
                    AppText {
                        objectName: "momentMediaCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.tile.mediaCount
                        font: Theme.momentOps.badgeCount.font
                        color: Theme.momentOps.badgeCount.color
                    }
                }
            }
        }
    }

    Column {
        id: body

        x: Theme.moments.cardPadding
        y: (card.tile.variant !== "none" ? card.width / card.tile.aspectRatio : 0) + Theme.moments.cardPadding
        width: card.inner
        spacing: Theme.momentOps.cardGap

        Repeater {
            model: card.tile.showsText ? 1 : 0

            AnimatedEmojiText {
                objectName: "momentText"
                width: body.width
                text: card.record.content
                maxLines: Theme.momentOps.cardTextLines
                emojiSize: Theme.momentOps.cardEmoji
                font: Theme.momentOps.cardText.font
                color: Theme.momentOps.cardText.color
            }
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
                    visible: text !== ""
                    text: card.tile.likeText
                    font: Theme.momentOps.cardCount.font
                    color: Theme.momentOps.cardCount.color
                }
            }
            MouseArea {
                objectName: "momentLike"
                anchors.fill: heart
                anchors.margins: -Theme.spacing.xs
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: "点赞"
                onClicked: card.handleLike()
            }
        }
    }

    Repeater {
        model: burst.shown ? 1 : 0

        Item {
            id: burstView

            property real progress

            objectName: "momentLikeBurst"
            anchors.centerIn: parent
            width: Theme.momentOps.burstSize
            height: width
            enabled: false
            scale: burst.scaleAt(burstView.progress)
            opacity: burst.opacityAt(burstView.progress)

            VisibleLottie {
                anchors.fill: parent
                asset: "assets/emoji/lottie/heart_eyes.json"
                repeat: false
                fallbackText: "😍"
            }
            NumberAnimation on progress {
                from: 0
                to: 1
                duration: Motion.duration(burst.springMs)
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
