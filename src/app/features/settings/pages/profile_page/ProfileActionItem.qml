import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A row of an action card: the white icon on a small square of its colour, the title and a
// chevron.
AppListRow {
    id: row

    property string glyph
    property color iconColor

    implicitHeight: Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.md

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: badge

            anchors.verticalCenter: parent.verticalCenter
            width: Theme.ownProfile.actionIcon
            height: width
            radius: Theme.ownProfile.actionIconRadius
            color: row.iconColor

            AppIcon {
                anchors.centerIn: parent
                width: Theme.spacing.lg + Theme.spacing.xs
                height: width
                glyph: row.glyph
                color: Theme.ownProfile.onAccent
            }
        }
        AppText {
            anchors.left: badge.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: Text.ElideRight
            font: Theme.ownProfile.rowTitle.font
            color: Theme.ownProfile.rowTitle.color
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.lg + Theme.spacing.xs
            height: width
            glyph: "chevron_right"
            color: Theme.ownProfile.chevron
        }
    }
}
