import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One row of "谁可以看": the visibility's round badge, its title over its description and, when
// chosen, an accent disc with a check. The chosen row is tinted and its icon and title take the
// accent colour. The whole row takes the tap.
AbstractButton {
    id: row

    required property visibilityOption option
    property bool isSelected: false
    property bool isDark: Theme.dark

    readonly property color tint: row.isSelected ? Theme.momentPages.accent : Theme.momentPages.optionTitle.color

    implicitHeight: Theme.momentPages.optionBadge + 2 * Theme.spacing.md
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: row.option.title

    background: Rectangle {
        radius: Theme.radius.md
        color: row.isSelected ? Theme.momentPages.accentSoft : "transparent"

        StateLayer {
            anchors.fill: parent
            control: row
            radius: Theme.radius.md
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: badge

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.optionBadge
            height: width
            radius: width / 2
            color: Theme.momentPages.fieldFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.momentPages.actionIcon + 2
                height: width
                glyph: row.option.glyph
                color: row.tint
            }
        }
        Column {
            anchors.left: badge.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: check.left
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "visibilityTitle"
                width: parent.width
                text: row.option.title
                elide: Text.ElideRight
                font: Theme.momentPages.optionTitle.font
                color: row.tint
            }
            AppText {
                objectName: "visibilityDescription"
                width: parent.width
                text: row.option.description
                elide: Text.ElideRight
                font: Theme.momentPages.optionDescription.font
                color: Theme.momentPages.optionDescription.color
            }
        }
        Rectangle {
            id: check

            objectName: "visibilityCheck"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: row.isSelected ? Theme.momentPages.optionCheck : 0
            height: Theme.momentPages.optionCheck
            radius: height / 2
            visible: row.isSelected
            color: Theme.momentPages.accent

            AppIcon {
                anchors.centerIn: parent
                width: parent.height - 8
                height: width
                glyph: "check"
                color: Theme.momentPages.onAccent
            }
        }
    }
}
