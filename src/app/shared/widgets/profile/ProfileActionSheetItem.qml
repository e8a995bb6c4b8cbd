import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One choice of a ProfileActionSheet: the label centred in the room the trailing view leaves,
// red when destructive, else the accent. The whole row is the tap target (`clicked`); the
// sheet stays open. The trailing view (a pending count) shows in the group variant only.
AppListRow {
    id: root

    property string variant: "group"
    property string label
    property bool isDestructive: false
    property alias trailing: trailingSlot.data

    width: parent ? parent.width : implicitWidth
    text: root.label
    padding: Theme.spacing.lg
    leftPadding: root.variant === "user" ? 0 : Theme.spacing.lg
    rightPadding: root.variant === "user" ? 0 : Theme.spacing.lg
    implicitHeight: Math.max(labelText.implicitHeight, trailingSlot.height) + topPadding + bottomPadding

    contentItem: Item { // qmllint disable deferred-property-id
        AppText {
            id: labelText

            objectName: "profileSheetItemLabel"
            width: trailingSlot.visible ? trailingSlot.x : parent.width
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.label
            font: Theme.profile.sheetItem.font
            color: root.isDestructive ? Theme.colors.destructive : Theme.colors.accent
        }
        Row {
            id: trailingSlot

            objectName: "profileSheetItemTrailing"
            visible: root.variant !== "user" && width > 0
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
