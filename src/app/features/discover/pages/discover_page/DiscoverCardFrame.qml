import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The card shape the discover tab's entries share: a rounded card with a thin border and a
// soft shadow holding a tinted tile, the title on one line and a chevron. `tile` holds what
// the tile shows; `text` is the title and the accessible name.
AppListRow {
    id: card

    property color tileColor: Theme.accent
    default property alias tile: tileArea.data

    implicitHeight: Theme.discover.tileSize + 2 * Theme.discover.cardPadding
    Accessible.role: Accessible.Button

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: Theme.discover.cardRadius
            blur: Theme.discover.cardShadowBlur
            offsetY: 2
            color: Theme.discover.cardShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.discover.cardRadius
            color: Theme.discover.cardFill
            border.width: card.visualFocus ? 2 : 1
            border.color: card.visualFocus ? Theme.colors.accent : Theme.discover.cardBorder

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: card.down ? Theme.colors.pressed : card.hovered ? Theme.colors.hover : "transparent"
            }
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: tileArea

            objectName: card.objectName + "Tile"
            x: Theme.discover.cardPadding
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.discover.tileSize
            height: Theme.discover.tileSize
            radius: Theme.discover.tileRadius
            color: Qt.alpha(card.tileColor, Theme.discover.tileTint)
        }
        AppText {
            objectName: card.objectName + "Title"
            anchors.left: tileArea.right
            anchors.leftMargin: Theme.discover.gap
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            text: card.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Theme.discover.cardTitle.font
            color: Theme.discover.cardTitle.color
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: Theme.discover.cardPadding
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.discover.chevronSize
            height: Theme.discover.chevronSize
            glyph: "chevron_right"
            color: Theme.discover.chevron
        }
    }
}
