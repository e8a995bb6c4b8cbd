pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// The camera step before a video call: one radio row per camera and a last row that sends no
// local video. "下一步" answers with the marked row; "取消" and Esc with none. A click beside
// it changes nothing.
AppDialog {
    id: dialog

    required property DesktopCameraSelectionDialogViewModel viewModel

    title: dialog.viewModel?.title ?? ""
    message: dialog.viewModel?.message ?? ""
    buttons: dialog.viewModel?.buttons ?? []
    width: Math.min(Theme.call.cameraDialogContentWidth + dialog.leftPadding + dialog.rightPadding,
                    parent ? parent.width - 2 * Theme.spacing.xl : Theme.call.cameraDialogContentWidth)
    closePolicy: Popup.CloseOnEscape
    // The marked row, not a button, takes the keyboard first.
    onOpened: rows.itemAt(dialog.viewModel?.rows.findIndex(row => row.selected) ?? 0)?.forceActiveFocus(Qt.TabFocusReason)

    Column {
        width: parent.width
        spacing: Theme.spacing.xs

        AppText {
            objectName: "cameraEmptyText"
            width: parent.width
            visible: dialog.viewModel?.noCameraFound ?? false
            text: dialog.viewModel?.emptyText ?? ""
            font: Theme.bodyMedium.font
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }

        Repeater {
            id: rows

            model: dialog.viewModel?.rows ?? []

            AppListRow {
                id: row

                required property int index
                required property var modelData

                objectName: "cameraRow" + row.index
                width: parent.width
                implicitHeight: Math.max(48, content.implicitHeight + 2 * Theme.spacing.sm)
                text: row.modelData.title
                selected: row.modelData.selected
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: row.selected
                onClicked: dialog.viewModel?.choose(row.index)

                // A long camera name is cut at the row's end: the whole of it on hover.
                AppToolTip {
                    objectName: "cameraNameTip" + row.index
                    visible: row.hovered && cameraName.truncated
                    text: row.text
                }

                contentItem: Item { // qmllint disable deferred-property-id
                    Rectangle {
                        id: radio

                        x: Theme.spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        radius: width / 2
                        color: "transparent"
                        border.width: row.selected ? 6 : 1.5
                        border.color: row.selected || row.visualFocus ? Theme.accent : Theme.colors.outlineStrong
                    }
                    Column {
                        id: content

                        anchors.left: radio.right
                        anchors.leftMargin: Theme.spacing.md
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xxs

                        AppText {
                            id: cameraName

                            width: parent.width
                            text: row.text
                            font: Theme.bodyLarge.font
                            color: Theme.colors.textPrimary
                            elide: Text.ElideRight
                        }
                        AppText {
                            width: parent.width
                            visible: text.length > 0
                            text: row.modelData.subtitle
                            font: Theme.labelSmall.font
                            color: Theme.colors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
