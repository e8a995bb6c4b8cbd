pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment of "我的动态" or "我的点赞": the author and age with a "私密" tag for a private one,
// up to three lines of text, the video box or up to three thumbnails, and the like and comment
// counts. My own moments offer their actions behind the more button.
AbstractButton {
    id: tile

    required property notificationTile tile
    property bool isDark: Theme.dark
    property bool isMyMoments: false

    signal more

    padding: Theme.spacing.md
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: tile.tile.name + " " + tile.tile.content

    background: Rectangle {
        radius: Theme.momentPages.tileRadius
        color: Theme.momentPages.cardFill

        StateLayer {
            anchors.fill: parent
            control: tile
            radius: Theme.momentPages.tileRadius
        }
    }

    contentItem: Column {
        spacing: Theme.spacing.sm

        NotificationTileHeader {
            width: parent.width
            tile: tile.tile
            avatarSize: Theme.momentPages.tileAvatar

            Row {
                spacing: Theme.spacing.xs

                AppText {
                    text: tile.tile.timeText
                    font: Theme.momentPages.meta.font
                    color: Theme.momentPages.meta.color
                }
                NotificationTag {
                    objectName: "privateTag"
                    visible: tile.tile.isPrivate
                    glyph: "lock"
                    text: "私密"
                    color: Theme.momentPages.privateTag
                }
            }

            trailing: IconButton {
                objectName: "momentTileMore"
                visible: tile.isMyMoments
                icon.source: "qrc:/app/assets/icons/more_horiz.svg"
                icon.color: Theme.momentPages.muted
                tip: "更多"
                onClicked: tile.more()
            }
        }

        AppText {
            objectName: "momentTileText"
            width: parent.width
            visible: text.length > 0
            text: tile.tile.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: Theme.momentPages.body.font
            color: Theme.momentPages.body.color
        }

        Rectangle {
            objectName: "momentTileVideo"
            width: Theme.momentPages.videoBoxWidth
            height: Theme.momentPages.videoBoxHeight
            visible: tile.tile.showsVideo
            radius: Theme.momentPages.cellRadius
            color: Theme.momentPages.videoFill

            MediaImage {
                anchors.fill: parent
                visible: String(tile.tile.videoThumbnail) !== ""
                source: tile.tile.videoThumbnail
                radius: Theme.momentPages.cellRadius
                fillMode: Image.PreserveAspectCrop
                placeholderFill: Theme.momentPages.videoFill
                showsSpinner: false
            }
            Rectangle {
                anchors.centerIn: parent
                width: Theme.momentPages.playMarkSize
                height: width
                radius: width / 2
                color: Theme.momentPages.playMark

                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.6
                    height: width
                    glyph: "play_arrow"
                    color: Theme.momentPages.videoFill
                }
            }
            NotificationTag {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spacing.xs
                glyph: "videocam"
                text: "视频"
                color: Theme.momentPages.videoTag
            }
        }

        Row {
            objectName: "momentTileThumbnails"
            visible: !tile.tile.showsVideo && tile.tile.thumbnails.length > 0
            spacing: Theme.momentPages.thumbGap

            Repeater {
                model: tile.tile.showsVideo ? [] : tile.tile.thumbnails

                MediaImage {
                    required property url modelData

                    objectName: "momentTileThumbnail"
                    width: Theme.momentPages.thumbSize
                    height: width
                    source: modelData
                    radius: Theme.momentPages.cellRadius
                    fillMode: Image.PreserveAspectCrop
                    placeholderFill: Theme.momentPages.faintFill
                    failureGlyph: "image"
                    showsSpinner: false
                }
            }
        }

        Row {
            spacing: Theme.spacing.lg

            Row {
                spacing: Theme.spacing.xxs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.actionIcon - 4
                    height: width
                    glyph: "favorite"
                    color: Theme.momentPages.liked
                }
                AppText {
                    objectName: "momentTileLikes"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.tile.likeCount
                    font: Theme.momentPages.action.font
                    color: Theme.momentPages.action.color
                }
            }
            Row {
                spacing: Theme.spacing.xxs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.actionIcon - 4
                    height: width
                    glyph: "chat_bubble_outline"
                    color: Theme.momentPages.muted
                }
                AppText {
                    objectName: "momentTileComments"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.tile.commentCount
                    font: Theme.momentPages.action.font
                    color: Theme.momentPages.action.color
                }
            }
        }
    }
}
