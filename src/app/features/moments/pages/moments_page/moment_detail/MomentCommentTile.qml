import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One comment under a moment: the author's avatar and name (both lead to the author), the age,
// the text with its animated emoji, and a heart with the like count beside "回复". A hairline
// separates it from the next row.
Item {
    id: tile

    required property comment comment
    property bool isDark: Theme.dark
    property bool showsRule: true

    signal authorTapped

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.md
    height: implicitHeight

    Row {
        id: row

        y: Theme.spacing.md
        width: parent.width
        spacing: Theme.spacing.md

        AvatarWidget {
            objectName: "commentAvatar"
            size: Theme.momentPages.commentAvatar
            name: tile.comment.userName
            avatarUrl: tile.comment.avatarUrl
            userId: tile.comment.userId

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: tile.authorTapped()
            }
        }

        Column {
            width: row.width - Theme.momentPages.commentAvatar - row.spacing
            spacing: Theme.spacing.xs

            Row {
                spacing: Theme.spacing.sm

                AppText {
                    objectName: "commentAuthor"
                    text: tile.comment.userName
                    textFormat: Text.PlainText
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.name.color

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: tile.authorTapped()
                    }
                }
                AppText {
                    anchors.baseline: parent.children[0].baseline
                    text: tile.comment.timeAgo
                    font: Theme.momentPages.meta.font
                    color: Theme.momentPages.meta.color
                }
            }

            AnimatedEmojiText {
                objectName: "commentContent"
                width: parent.width
                text: tile.comment.content
                emojiSize: 20
                font: Theme.momentPages.body.font
                color: Theme.momentPages.body.color
            }

            Row {
                spacing: Theme.spacing.lg

                Row {
                    spacing: Theme.spacing.xxs

                    AppIcon {
                        objectName: "commentHeart"
                        width: Theme.momentPages.actionIcon - 4
                        height: width
                        glyph: "favorite_border"
                        color: Theme.momentPages.muted

                        MouseArea {
                            anchors.fill: parent
                            onClicked: MomentHaptics.selection(tile)
                        }
                    }
                    AppText {
                        objectName: "commentLikes"
                        visible: text.length > 0
                        text: tile.comment.likeText
                        font: Theme.momentPages.action.font
                        color: Theme.momentPages.action.color
                    }
                }
                AppText {
                    objectName: "commentReply"
                    text: "回复"
                    font: Theme.momentPages.action.font
                    color: Theme.momentPages.action.color
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.dividerThickness
        visible: tile.showsRule
        color: Theme.momentPages.hairline
    }
}
