pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A call record: the call's badge (red when missed), what happened, the time. It takes no tap.
BubbleCard {
    id: card

    required property timelineRow row

    fill: row.palette.bubble

    Row {
        spacing: 10

        Rectangle {
            objectName: "callBadge"
            width: 40
            height: 40
            radius: 20
            color: Qt.alpha(card.row.call.iconColor, Theme.mediaBubble.badgeOpacity)

            AppIcon {
                objectName: "callIcon"
                anchors.centerIn: parent
                width: 22
                height: 22
                glyph: card.row.call.glyph
                color: card.row.call.iconColor
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            AppText {
                objectName: "callText"
                width: Math.min(implicitWidth, card.innerWidth - 50)
                text: card.row.call.text
                elide: Text.ElideRight
                color: card.row.palette.text
                font: Theme.mediaBubble.cardText.font
            }

            BubbleTimeLine {
                timeText: card.row.timeText
                isOutgoing: card.row.isOutgoing
                metaColor: card.row.palette.meta
                statusIcon: card.row.statusIcon
            }
        }
    }
}
