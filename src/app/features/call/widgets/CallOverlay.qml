import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// The card of a minimised call, free over the window: the peer and the running time, the way
// back to the call page, the microphone and hang up. A tap elsewhere on it opens the call page;
// a drag moves it, kept within the window.
Item {
    id: overlay

    CallOverlayViewModel {
        id: cardModel

        objectName: "callOverlayViewModel"
    }

    SoftShadow {
        anchors.fill: card
        color: Theme.call.cardShadow
        blur: 18
        offsetY: 4
        radius: card.radius
    }

    Rectangle {
        id: card

        objectName: "callCard"
        x: cardModel.position.x
        y: cardModel.position.y
        width: Theme.call.cardWidth
        height: content.implicitHeight + 2 * Theme.spacing.md
        radius: Theme.call.cardRadius
        color: Theme.call.card
        border.width: 1
        border.color: Theme.call.avatarRing

        // Takes the press for itself: a tap on the card must not reach the page beneath it.
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: cardModel.open()
        }

        FloatingCardDragHandler {
            onMovedBy: (dx, dy) => cardModel.dragBy(dx, dy, overlay.width, overlay.height)
        }

        Column {
            id: content

            x: Theme.spacing.md
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.md
            spacing: Theme.spacing.md

            Row {
                width: parent.width
                spacing: Theme.spacing.sm

                AvatarWidget {
                    id: avatar

                    size: 36
                    name: cardModel.peerName
                    avatarUrl: cardModel.peerAvatar
                    userId: cardModel.peerId
                }

                Column {
                    anchors.verticalCenter: avatar.verticalCenter
                    width: parent.width - avatar.width - parent.spacing
                    spacing: Theme.spacing.xxs

                    AppText {
                        objectName: "callCardName"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: cardModel.peerName
                        color: Theme.call.text
                        font: Theme.titleSmall.font
                    }

                    Row {
                        spacing: Theme.spacing.xs

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            glyph: cardModel.isVideo ? "videocam" : "call"
                            color: Theme.call.connected
                        }

                        AppText {
                            objectName: "callCardDuration"
                            text: cardModel.durationText
                            color: Theme.call.connected
                            font: Theme.bodySmall.font
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: (parent.width - 3 * Theme.call.miniControlSize) / 2

                CallControlButton {
                    objectName: "callCardOpen"
                    size: Theme.call.miniControlSize
                    showsLabel: false
                    glyph: "open_in_full"
                    label: "返回通话"
                    onClicked: cardModel.open()
                }

                CallControlButton {
                    objectName: "callCardMic"
                    size: Theme.call.miniControlSize
                    showsLabel: false
                    glyph: cardModel.muted ? "mic_off" : "mic"
                    label: cardModel.muted ? "取消静音" : "静音"
                    highlighted: cardModel.muted
                    onClicked: cardModel.toggleMute()
                }

                CallControlButton {
                    objectName: "callCardHangUp"
                    size: Theme.call.miniControlSize
                    showsLabel: false
                    glyph: "call_end"
                    label: "挂断"
                    fill: Theme.call.hangUp
                    iconColor: Theme.call.controlIcon
                    onClicked: cardModel.hangUp()
                }
            }
        }
    }
}
