import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// The card of a minimised meeting, free over the window: its title, the user's role, the kind
// and head count, the way back to the meeting page and leaving it. A tap elsewhere on it opens
// the meeting page; a drag moves it, kept within the window.
Item {
    id: overlay

    MeetingOverlayViewModel {
        id: cardModel

        objectName: "meetingOverlayViewModel"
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

        objectName: "meetingCard"
        x: cardModel.position.x
        y: cardModel.position.y
        width: Theme.call.meetingCardWidth
        height: content.implicitHeight + 2 * Theme.spacing.md
        radius: Theme.call.cardRadius
        color: Theme.call.card
        border.width: 1
        border.color: Theme.call.meetingCardBorder

        // Takes the press for itself: a tap on the card must not reach the call card or the
        // page beneath it.
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: cardModel.openMeetingPage()
        }

        FloatingCardDragHandler {
            onMovedBy: (dx, dy) => cardModel.dragBy(dx, dy, overlay.width, overlay.height)
        }

        Column {
            id: content

            x: Theme.spacing.md
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.md
            spacing: Theme.spacing.sm

            Row {
                width: parent.width
                spacing: Theme.spacing.sm

                Rectangle {
                    id: tile

                    property string glyph: cardModel.isVideo ? "videocam" : "group"

                    objectName: "meetingCardTile"
                    width: Theme.call.meetingTileSize
                    height: Theme.call.meetingTileSize
                    radius: Theme.call.meetingTileRadius
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.call.meetingTileTop }
                        GradientStop { position: 1; color: Theme.call.meetingTileBottom }
                    }

                    AppIcon {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        glyph: tile.glyph
                        color: Theme.call.controlIcon
                    }
                }

                Column {
                    anchors.verticalCenter: tile.verticalCenter
                    width: parent.width - tile.width - parent.spacing
                    spacing: Theme.spacing.xxs

                    AppText {
                        objectName: "meetingCardTitle"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: cardModel.title
                        color: Theme.call.text
                        font: Theme.titleSmall.font
                    }

                    AppText {
                        objectName: "meetingCardRole"
                        width: parent.width
                        elide: Text.ElideRight
                        text: cardModel.roleText
                        color: Theme.call.secondaryText
                        font: Theme.bodySmall.font
                    }
                }
            }

            Row {
                spacing: Theme.spacing.xs

                MeetingCardTag {
                    objectName: "meetingCardType"
                    glyph: cardModel.isVideo ? "videocam" : "mic"
                    text: cardModel.typeText
                }

                MeetingCardTag {
                    objectName: "meetingCardCount"
                    glyph: "group"
                    text: cardModel.headCount
                }
            }

            Row {
                id: actions

                width: parent.width
                spacing: Theme.spacing.sm

                MeetingCardButton {
                    objectName: "meetingCardOpen"
                    width: (actions.width - actions.spacing) / 2
                    glyph: "open_in_full"
                    text: "打开"
                    onClicked: cardModel.openMeetingPage()
                }

                MeetingCardButton {
                    objectName: "meetingCardLeave"
                    width: (actions.width - actions.spacing) / 2
                    glyph: "call_end"
                    text: cardModel.leaveText
                    fill: Theme.call.hangUp
                    onClicked: cardModel.leaveOrEndMeeting()
                }
            }
        }
    }
}
