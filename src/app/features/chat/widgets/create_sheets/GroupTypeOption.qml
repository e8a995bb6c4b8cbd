import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A public/private choice of the create sheets: the round icon holder, the title above the
// subtitle and the selection mark; a tap runs the tile's action.
AbstractButton {
    id: option

    property string glyph
    property string title
    property string subtitle
    property bool selected

    implicitHeight: 64
    hoverEnabled: true
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg

    background: StateLayer {
        control: option
        radius: 0
    }

    contentItem: RowLayout {
        spacing: Theme.spacing.md

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: width / 2
            color: option.selected ? Theme.colors.accentSoft : Theme.textFieldFill

            AppIcon {
                anchors.centerIn: parent
                width: 22
                height: 22
                glyph: option.glyph
                color: option.selected ? Theme.colors.accent : Theme.colors.textSecondary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxs

            AppText {
                Layout.fillWidth: true
                text: option.title
                font: Theme.titleSmall.font
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                text: option.subtitle
                color: Theme.colors.textSecondary
                font: Theme.bodySmall.font
                elide: Text.ElideRight
            }
        }
        SelectionMark {
            selected: option.selected
        }
    }
}
