import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The ground of the settings rows: a list row with an optional leading icon, the title, an
// optional subtitle and whatever the row puts at its end (`trailing`). The title is its
// accessible name. While `glyphBusy`, a small spinner in the icon's colour stands in for the icon.
AppListRow {
    id: row

    property string glyph
    property bool glyphBusy: false
    property string subtitle
    property color titleColor: Theme.colors.textPrimary
    property alias trailing: end.data

    implicitHeight: subtitle.length > 0 ? Theme.spacing.xxl * 2 : Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    Accessible.description: subtitle

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: 200
        implicitHeight: labels.implicitHeight

        AppIcon {
            id: leading

            anchors.verticalCenter: parent.verticalCenter
            width: row.glyph.length > 0 ? Theme.spacing.xl : 0
            height: Theme.spacing.xl
            visible: row.glyph.length > 0 && !row.glyphBusy
            glyph: row.glyph
            color: row.titleColor
        }
        AppSpinner {
            objectName: "settingsRowSpinner"
            anchors.centerIn: leading
            width: Theme.spacing.lg
            height: width
            visible: row.glyph.length > 0 && row.glyphBusy
            color: row.titleColor
        }
        Column {
            id: labels

            anchors.left: leading.right
            anchors.leftMargin: row.glyph.length > 0 ? Theme.spacing.md : 0
            anchors.right: end.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "settingsRowTitle"
                width: parent.width
                text: row.text
                color: row.titleColor
                font: Theme.bodyLarge.font
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                color: Theme.colors.textSecondary
                font: Theme.bodySmall.font
                elide: Text.ElideRight
            }
        }
        Row {
            id: end

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs
        }
    }
}
