import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One row of the branding's feature card: an icon tile, a title and a subtitle, in white.
Item {
    id: row

    property string glyph
    property string title
    property string subtitle

    width: parent ? parent.width : 0
    implicitHeight: Math.max(tile.height, texts.implicitHeight) + 24

    Rectangle {
        id: tile

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: Theme.radius.md
        color: Qt.alpha(Theme.colors.onAccent, 0.18)

        AppIcon {
            anchors.centerIn: parent
            width: 22
            height: 22
            glyph: row.glyph
            color: Theme.colors.onAccent
        }
    }

    Column {
        id: texts

        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        AppText {
            width: parent.width
            text: row.title
            elide: Text.ElideRight
            color: Theme.colors.onAccent
            font.pixelSize: Theme.labelMedium.size
            font.weight: Font.DemiBold
        }

        AppText {
            width: parent.width
            text: row.subtitle
            elide: Text.ElideRight
            color: Qt.alpha(Theme.colors.onAccent, 0.75)
            font: Theme.labelSmall.font
        }
    }
}
