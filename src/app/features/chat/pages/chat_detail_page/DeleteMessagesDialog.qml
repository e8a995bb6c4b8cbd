pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// Asks before the selected messages leave this device: a frosted card that grows in with a
// slight overshoot over a darkening, blurring backdrop, holding a red bin, "删除 N 条消息", the
// warning, and "取消" beside the red "删除" in two equal buttons. Where the renderer draws no
// shader effects the backdrop only darkens and the card is opaque.
AppDialog {
    id: dialog

    property int count: 0
    readonly property bool blurs: backdropSource !== null && backdropSource.GraphicsInfo.api !== GraphicsInfo.Software
                                  && backdropSource.GraphicsInfo.api !== GraphicsInfo.Unknown

    width: Math.min(420, parent ? parent.width - 2 * Theme.messageMenu.dialogMargin : 420)
    padding: Theme.spacing.xl
    topPadding: Theme.spacing.xl
    buttons: [
        { text: "取消", role: "reject", name: "deleteMessagesCancel" },
        { text: "删除", role: "destructive", name: "deleteMessagesConfirm" }
    ]

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0; to: 1; duration: Motion.duration(Theme.messageMenu.dialogDuration); easing.type: Easing.OutBack }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(Theme.messageMenu.dialogDuration) }
    }
    exit: Transition {
        NumberAnimation { property: "scale"; to: 0; duration: Motion.duration(Theme.messageMenu.dialogDuration); easing.type: Easing.InBack }
        NumberAnimation { property: "opacity"; to: 0; duration: Motion.duration(Theme.messageMenu.dialogDuration) }
    }

    // The backdrop blurs and darkens with the card's progress. Wrapped: the popup sets the
    // opacity of the item it is given.
    Overlay.modal: Item {
        BackdropBlur {
            objectName: "deleteMessagesBackdropBlur"
            anchors.fill: parent
            visible: dialog.blurs
            source: dialog.backdropSource ?? parent
            sigma: Theme.messageMenu.dialogBackdropBlur * dialog.opacity
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.messageMenu.backdropTint
            opacity: Theme.messageMenu.backdropOpacity * dialog.opacity
        }
    }

    background: Item {
        BackdropBlur {
            objectName: "deleteMessagesCardBlur"
            anchors.fill: parent
            visible: dialog.blurs
            source: dialog.backdropSource ?? parent
            sigma: Theme.messageMenu.dialogBlur
            cornerRadius: Theme.messageMenu.dialogRadius
            follows: [dialog.x, dialog.y, dialog.width, dialog.height, dialog.scale]
        }
        Rectangle {
            anchors.fill: parent
            color: dialog.blurs ? Theme.messageMenu.dialogGlass : Theme.messageMenu.dialogFill
            radius: Theme.messageMenu.dialogRadius
            border.width: 1
            border.color: Theme.messageMenu.dialogBorder
        }
    }

    // The title goes under the bin, in the body.
    header: Item {}
    // "取消" takes the keyboard, never the destructive choice.
    onOpened: choices.itemAt(0)?.forceActiveFocus(Qt.TabFocusReason)

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.messageMenu.dialogIconCircle
            height: width
            radius: width / 2
            color: Theme.messageMenu.dialogIconFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.messageMenu.dialogIcon
                height: width
                glyph: "delete_sweep"
                color: Theme.messageMenu.destructive
            }
        }
        AppText {
            objectName: "deleteMessagesTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.title
            font: Theme.titleLarge.font
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "这些消息将从您的聊天记录中删除，且无法恢复"
            color: Theme.colors.textSecondary
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing.md

        Repeater {
            id: choices

            model: dialog.buttons.length

            Button {
                id: choice

                required property int index
                readonly property var entry: dialog.button(index)
                readonly property bool confirms: entry.role === "destructive"

                objectName: entry.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1 // equal shares
                Layout.bottomMargin: Theme.spacing.xl
                Layout.leftMargin: index === 0 ? Theme.spacing.xl : 0
                Layout.rightMargin: index === dialog.buttons.length - 1 ? Theme.spacing.xl : 0
                implicitHeight: Theme.messageMenu.dialogButtonHeight
                focusPolicy: Qt.StrongFocus
                text: entry.text
                Accessible.name: entry.text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.choose(index)

                contentItem: AppText {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: choice.text
                    color: choice.confirms ? Theme.messageMenu.dialogConfirmInk : Theme.messageMenu.dialogCancelInk
                    font: Theme.labelLarge.font
                }
                background: Rectangle {
                    radius: height / 2
                    color: choice.confirms ? Theme.messageMenu.destructive : Theme.messageMenu.dialogCancelFill
                    border.width: choice.visualFocus ? 2 : 0
                    border.color: Theme.messageMenu.accent
                }
            }
        }
    }
}
