pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A red packet or a transfer until the live wallet cards come: the kind's picture and what the
// sender wrote, no status (the body alone proves nothing); a tap says it is not open yet.
Item {
    id: card

    required property timelineRow row
    property var radii: ({})
    readonly property walletCardBubble wallet: row.walletCard

    implicitWidth: Theme.mediaBubble.cardWidth
    implicitHeight: body.height + footer.height
    Accessible.role: Accessible.Button
    Accessible.name: wallet.label + " " + wallet.title

    BubbleShape {
        anchors.fill: parent
        color: Theme.mediaBubble.walletFill
        topLeftRadius: card.radii.topLeft ?? 18
        topRightRadius: card.radii.topRight ?? 18
        bottomLeftRadius: card.radii.bottomLeft ?? 18
        bottomRightRadius: card.radii.bottomRight ?? 18
    }

    Row {
        id: body
        x: 12
        width: card.width - 24
        height: 72
        spacing: 10

        Image {
            objectName: "walletPicture"
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            source: card.wallet.picture
            sourceSize.width: 88
            sourceSize.height: 88
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 54
            spacing: 2

            AppText {
                objectName: "walletTitle"
                width: parent.width
                text: card.wallet.title
                elide: Text.ElideRight
                color: Theme.mediaBubble.onWallet
                font: Theme.mediaBubble.cardTitle.font
            }

            AppText {
                objectName: "walletSubtitle"
                width: parent.width
                visible: text !== ""
                text: card.wallet.subtitle
                elide: Text.ElideRight
                color: Qt.alpha(Theme.mediaBubble.onWallet, 0.8)
                font: Theme.mediaBubble.cardSubtitle.font
            }
        }
    }

    Item {
        id: footer
        y: body.height
        x: 12
        width: card.width - 24
        height: 26

        Rectangle {
            width: parent.width
            height: 0.5
            color: Qt.alpha(Theme.mediaBubble.onWallet, 0.3)
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: card.wallet.label
            color: Qt.alpha(Theme.mediaBubble.onWallet, 0.8)
            font: Theme.mediaBubble.cardFooter.font
        }

        AppText {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.row.timeText
            color: Qt.alpha(Theme.mediaBubble.onWallet, 0.8)
            font: Theme.mediaBubble.cardTime.font
        }
    }

    MouseArea {
        objectName: "walletArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: BubbleKindTaps.walletCardTapped(card)
    }
}
