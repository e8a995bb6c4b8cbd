pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A file message: the extension's tile, the name, the size and the time. A tap downloads the
// file with a ring and its percentage over a pulsing tile; once it is on disk a check sits on
// the tile and a tap opens it. When the system cannot open it, the options sheet offers it.
BubbleCard {
    id: card

    required property timelineRow row
    readonly property fileBubble file: row.file
    readonly property bool downloading: controller.downloadState === 1
    readonly property bool downloaded: controller.downloadState === 2

    fill: row.palette.bubble
    maxWidth: Math.min(Theme.messageMedia.fileWidth, implicitMaxWidth)
    // The column's room, which the frame gives.
    property real implicitMaxWidth: Theme.messageMedia.fileWidth
    Accessible.role: Accessible.Button
    Accessible.name: "文件 " + file.title + " " + file.sizeText

    FileBubbleController {
        id: controller
        objectName: "fileController"
        file: card.file
        onOptionsRequested: (optionsSheet.createObject(card) as FileOptionsSheet)?.open()
    }

    // As wide as the name or the line below it needs, up to the card's room.
    Row {
        spacing: 12

        Item {
            id: iconBlock
            objectName: "fileIconBlock"
            width: Theme.messageMedia.fileTile
            height: Theme.messageMedia.fileTile

            Rectangle {
                id: tile
                objectName: "fileTile"
                anchors.fill: parent
                radius: Theme.messageMedia.fileTileRadius
                color: Qt.alpha(card.file.accent, Theme.messageMedia.fileTileOpacity)

                SequentialAnimation on scale {
                    running: card.downloading && Motion.enabled
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) tile.scale = 1
                    NumberAnimation {
                        to: Theme.messageMedia.pulseScale
                        duration: Theme.messageMedia.pulseDuration
                        easing.type: Easing.InOutQuad
                    }
                    NumberAnimation {
                        to: 1
                        duration: Theme.messageMedia.pulseDuration
                        easing.type: Easing.InOutQuad
                    }
                }
            }

            Repeater {
                model: card.downloading ? 1 : 0

                AppProgressRing {
                    objectName: "fileProgressRing"
                    anchors.centerIn: parent
                    width: Theme.messageMedia.fileRing
                    height: Theme.messageMedia.fileRing
                    value: controller.progress
                    color: card.file.accent
                    trackColor: Qt.alpha(card.file.accent, Theme.messageMedia.ringTrackOpacity)
                }
            }

            AppIcon {
                id: icon
                objectName: "fileIcon"
                anchors.centerIn: parent
                width: card.downloading ? Theme.messageMedia.downloadingIcon : Theme.messageMedia.fileIcon
                height: width
                glyph: card.downloading ? "downloading" : card.file.glyph
                color: card.file.accent

                Behavior on glyph {
                    SequentialAnimation {
                        NumberAnimation { target: icon; property: "opacity"; to: 0; duration: Motion.duration(100) }
                        PropertyAction {}
                        NumberAnimation { target: icon; property: "opacity"; to: 1; duration: Motion.duration(100) }
                    }
                }
            }

            Repeater {
                model: card.downloaded ? 1 : 0

                Rectangle {
                    objectName: "fileDoneBadge"
                    x: iconBlock.width + 4 - width
                    y: iconBlock.height + 4 - height
                    width: Theme.messageMedia.doneBadge
                    height: width
                    radius: width / 2
                    color: Theme.messageMedia.doneFill
                    border.color: Theme.messageMedia.onVideo
                    border.width: 1.5

                    AppIcon {
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        glyph: "check"
                        color: Theme.messageMedia.onVideo
                    }
                }
            }
        }

        Column {
            width: Math.min(Math.max(nameText.implicitWidth, metaRow.implicitWidth),
                            card.innerWidth - iconBlock.width - 12)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            AppText {
                id: nameText
                objectName: "fileName"
                width: parent.width
                text: card.file.title
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.row.palette.text
                font: Theme.messageMedia.fileName.font
            }

            Row {
                id: metaRow
                spacing: 6

                AppText {
                    objectName: "filePercent"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: controller.percentText
                    color: card.file.accent
                    font: Theme.messageMedia.filePercent.font
                }

                AppText {
                    objectName: "fileSize"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.file.sizeText
                    color: Qt.alpha(card.row.palette.text, Theme.messageMedia.sizeOpacity)
                    font: Theme.messageMedia.fileMeta.font
                }

                BubbleTimeLine {
                    anchors.verticalCenter: parent.verticalCenter
                    timeText: card.row.timeText
                    isOutgoing: card.row.isOutgoing
                    metaColor: card.row.palette.meta
                    statusIcon: card.row.statusIcon
                }
            }
        }
    }

    MouseArea {
        objectName: "fileArea"
        parent: card
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: controller.tap()
    }

    // Made only when asked for, and gone once closed: most file bubbles never need it.
    Component {
        id: optionsSheet

        FileOptionsSheet {
            objectName: "fileOptionsSheet"
            path: controller.localPath
            onShareChosen: controller.share()
            onCopyChosen: controller.copyPath()
            onClosed: destroy()
        }
    }
}
