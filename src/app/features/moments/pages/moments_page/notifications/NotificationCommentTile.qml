import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A comment or reply on one of my moments: the commenter with a tag of its kind and the time,
// the comment in full, and the moment's brief in a quote box.
AbstractButton {
    id: tile

    required property notificationTile tile
    property bool isDark: Theme.dark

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

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: Theme.spacing.sm

        NotificationTileHeader {
            width: parent.width
            tile: tile.tile
            nameTrailing: NotificationTag {
                objectName: "commentTag"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.tile.tagText
                color: tile.tile.tagColor
            }

            AppText {
                objectName: "tileTime"
                text: tile.tile.timeText
                font: Theme.momentPages.meta.font
                color: Theme.momentPages.meta.color
            }
        }

        AppText {
            objectName: "tileContent"
            width: parent.width
            visible: text.length > 0
            text: tile.tile.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.momentPages.body.font
            color: Theme.momentPages.body.color
        }

        Rectangle {
            objectName: "tileQuote"
            width: parent.width
            height: brief.implicitHeight + 2 * Theme.spacing.sm
            visible: tile.tile.brief.length > 0
            radius: Theme.momentPages.tagRadius
            color: Theme.momentPages.quoteFill

            Rectangle {
                width: Theme.momentPages.quoteBar
                height: parent.height
                radius: width / 2
                color: Theme.momentPages.accent
            }
            AppText {
                id: brief

                objectName: "tileBrief"
                x: Theme.momentPages.quoteBar + Theme.spacing.sm
                y: Theme.spacing.sm
                width: parent.width - x - Theme.spacing.sm
                text: tile.tile.brief
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.momentPages.meta.font
                color: Theme.momentPages.secondary
            }
        }
    }
}
