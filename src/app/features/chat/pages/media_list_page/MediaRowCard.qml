import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A voice or file row on its rounded card, 16 px in from the sides: a leading mark, the title
// over the grey subtitle, and an optional trailing mark. `text` is its accessible name.
AppListRow {
    id: card

    property string subtitle
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data

    leftPadding: Theme.profileMedia.cardPadding
    rightPadding: Theme.profileMedia.cardPadding
    topPadding: Theme.profileMedia.cardPadding
    bottomPadding: Theme.profileMedia.cardPadding
    implicitHeight: Math.max(Theme.profileMedia.leadingSize, texts.implicitHeight) + topPadding + bottomPadding

    background: Rectangle {
        radius: Theme.profileMedia.cardRadius
        color: Theme.profileMedia.cardFill

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.down ? Theme.colors.pressed : card.hovered ? Theme.colors.hover : "transparent"
            border.width: card.visualFocus ? 2 : 0
            border.color: Theme.profileMedia.accent
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: leadingSlot

            width: Theme.profileMedia.leadingSize
            height: width
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            id: texts

            x: leadingSlot.width + Theme.profileMedia.rowGap
            width: trailingSlot.x - x - (trailingSlot.width > 0 ? Theme.profileMedia.rowGap : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "mediaRowTitle"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: card.text
                font: Theme.profileMedia.rowTitle.font
                color: Theme.profileMedia.rowTitle.color
            }
            AppText {
                objectName: "mediaRowSubtitle"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: card.subtitle
                font: Theme.profileMedia.rowSubtitle.font
                color: Theme.profileMedia.rowSubtitle.color
            }
        }
        Item {
            id: trailingSlot

            x: parent.width - width
            width: childrenRect.width
            height: parent.height
        }
    }
}
