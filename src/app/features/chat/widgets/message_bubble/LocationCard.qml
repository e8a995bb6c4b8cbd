pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A shared location: the map preview with its "地图位置" pill when both coordinates are known,
// the pin and title, the address (or the coordinates), the time. A tap opens the web map, only
// with both coordinates.
BubbleCard {
    id: card

    required property timelineRow row
    readonly property locationBubble location: row.location

    fill: row.palette.bubble
    Accessible.role: card.location.hasCoordinates ? Accessible.Button : Accessible.StaticText
    Accessible.name: "位置 " + location.title

    Repeater {
        model: card.location.hasCoordinates ? 1 : 0

        Item {
            width: card.innerWidth
            height: map.height + 10

            Item {
                id: map
                objectName: "mapPreview"
                width: parent.width
                height: width / Theme.mediaBubble.mapAspect

                MediaImage {
                    anchors.fill: parent
                    radius: Theme.mediaBubble.mapRadius
                    source: BubbleKindTaps.mapPreview(card, card.location.latitude, card.location.longitude)
                    placeholderFill: Theme.mediaBubble.softFill
                    emptyGlyph: "map"
                    failureGlyph: "map"
                    failureColor: Theme.mediaBubble.mapIcon
                    failureText: card.location.coordinateText
                    failureTextColor: Qt.alpha(card.row.palette.text, 0.72)
                }

                Rectangle {
                    x: 10
                    y: 10
                    width: pill.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: Theme.mediaBubble.mapPill

                    Row {
                        id: pill
                        anchors.centerIn: parent
                        spacing: 3

                        AppIcon {
                            width: 12
                            height: 12
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "location_on"
                            color: Theme.mediaBubble.onMedia
                        }

                        AppText {
                            text: "地图位置"
                            color: Theme.mediaBubble.onMedia
                            font: Theme.mediaBubble.pillText.font
                        }
                    }
                }
            }
        }
    }

    Row {
        spacing: 4
        width: card.innerWidth

        AppIcon {
            width: 20
            height: 20
            glyph: "location_on"
            color: Theme.mediaBubble.locationPin
        }

        AppText {
            objectName: "locationTitle"
            width: parent.width - 24
            text: card.location.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: card.row.palette.text
            font: Theme.mediaBubble.cardTitle.font
        }
    }

    Repeater {
        model: card.location.detail !== "" ? 1 : 0

        AppText {
            objectName: "locationDetail"
            topPadding: 6
            width: card.innerWidth
            text: card.location.detail
            wrapMode: Text.Wrap
            maximumLineCount: card.location.detail === card.location.coordinateText ? 2 : 3
            elide: Text.ElideRight
            color: Qt.alpha(card.row.palette.text, 0.75)
            font: Theme.mediaBubble.cardDetail.font
        }
    }

    Item {
        width: card.innerWidth
        height: time.height + 8

        BubbleTimeLine {
            id: time
            y: 8
            timeText: card.row.timeText
            isOutgoing: card.row.isOutgoing
            metaColor: card.row.palette.meta
            statusIcon: card.row.statusIcon
        }
    }

    MouseArea {
        objectName: "locationArea"
        parent: card
        anchors.fill: parent
        enabled: card.location.hasCoordinates
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: BubbleKindTaps.openMap(card, card.location.latitude, card.location.longitude)
    }
}
