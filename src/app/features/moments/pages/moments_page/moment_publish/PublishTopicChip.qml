import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A picked topic under the editor: "#" and its name, and a small cross that removes it.
Rectangle {
    id: chip

    property string label

    signal removed

    implicitWidth: row.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: row.implicitHeight + Theme.spacing.xs
    radius: Theme.momentPages.chipRadius
    color: Theme.momentPages.accentSoft

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacing.xxs

        AppText {
            objectName: "momentTopicChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font: Theme.momentPages.chip.font
            color: Theme.momentPages.accent
        }
        AbstractButton {
            objectName: "momentTopicChipRemove"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.smallIcon + 6
            height: width
            focusPolicy: Qt.StrongFocus
            Accessible.name: "移除话题 " + chip.label
            onClicked: chip.removed()

            contentItem: AppIcon {
                glyph: "close"
                color: Theme.momentPages.accent
            }
        }
    }
}
