import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One kind of meeting in the start sheet: a tinted icon tile, a bold title, a grey line and
// a chevron.
AppListRow {
    id: option

    property string subtitle
    property string glyph
    property color accent

    background: Rectangle {
        radius: Theme.radius.md
        color: Theme.colors.surfaceRaised
        border.width: option.visualFocus ? 2 : 1
        border.color: option.visualFocus ? Theme.colors.accent : Theme.colors.outline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: option.down ? Theme.colors.pressed : option.hovered ? Theme.colors.hover : "transparent"
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: tile

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: Theme.radius.md
            color: Qt.alpha(option.accent, 0.14)

            AppIcon {
                anchors.centerIn: parent
                width: 22
                height: 22
                glyph: option.glyph
                color: option.accent
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                width: parent.width
                text: option.text
                font.pixelSize: Theme.titleSmall.size
                font.weight: Font.Bold
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                text: option.subtitle
                font: Theme.labelSmall.font
                color: Theme.colors.textSecondary
                elide: Text.ElideRight
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            glyph: "chevron_right"
            color: Theme.colors.textMuted
        }
    }
}
