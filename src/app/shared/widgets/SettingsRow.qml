import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The ground of the settings rows: a list row with an optional leading icon, the title, an
// optional subtitle and whatever the row puts at its end (`trailing`). The title is its
// accessible name. While `glyphBusy`, a small spinner in the icon's colour stands in for the icon.
// A `glyphBadge` colour puts the icon, in the colour on the accent, on a small rounded square of it.
AppListRow {
    id: row

    property string glyph
    property bool glyphBusy: false
    property color glyphBadge: "transparent"
    readonly property bool badged: glyphBadge.a > 0
    property string subtitle
    property color titleColor: Theme.colors.textPrimary
    property alias trailing: end.data
    // The width the row's end may take while the title keeps all it needs.
    readonly property real endRoom: content.width - labels.x - labels.anchors.rightMargin - title.implicitWidth // qmllint disable deferred-property-id

    // Taller only when the title or the end wraps onto a second line (a narrow sidebar).
    implicitHeight: Math.max(subtitle.length > 0 ? Theme.spacing.xxl * 2 : Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs,
                             content.implicitHeight + 2 * Theme.spacing.sm) // qmllint disable deferred-property-id
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    Accessible.description: subtitle

    contentItem: Item { // qmllint disable deferred-property-id
        id: content

        implicitWidth: 200
        implicitHeight: Math.max(labels.implicitHeight, end.implicitHeight)

        Rectangle {
            objectName: "settingsRowBadge"
            anchors.centerIn: leading
            width: leading.width + Theme.spacing.xs + Theme.spacing.xxs
            height: width
            radius: Theme.radius.sm
            visible: row.badged && leading.visible
            color: row.glyphBadge
        }
        AppIcon {
            id: leading

            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: row.badged ? Theme.spacing.xxs + Theme.spacing.xxs / 2 : 0
            width: row.glyph.length > 0 ? (row.badged ? Theme.spacing.lg + Theme.spacing.xxs : Theme.spacing.xl) : 0
            height: width
            visible: row.glyph.length > 0 && !row.glyphBusy
            glyph: row.glyph
            color: row.badged ? Theme.colors.onAccent : row.titleColor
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
            anchors.leftMargin: row.glyph.length > 0 ? Theme.spacing.md + (row.badged ? Theme.spacing.xs : 0) : 0
            anchors.right: end.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                id: title

                objectName: "settingsRowTitle"
                width: parent.width
                text: row.text
                color: row.titleColor
                font: Theme.bodyLarge.font
                wrapMode: Text.Wrap
                maximumLineCount: 2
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
