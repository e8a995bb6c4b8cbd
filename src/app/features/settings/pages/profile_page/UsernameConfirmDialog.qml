pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// Asks before the user name (and so the sign-in name) changes: a frosted card that grows in
// with a slight overshoot, a warning sign, the new name after "新用户名: @", and "取消" beside
// "确认修改" on the accent. A click beside it dismisses it like "取消". Where the renderer draws
// no shader effects the card is opaque.
AppDialog {
    id: dialog

    property string username
    readonly property bool blurs: backdropSource !== null && backdropSource.GraphicsInfo.api !== GraphicsInfo.Software
                                  && backdropSource.GraphicsInfo.api !== GraphicsInfo.Unknown

    title: "确认修改用户名？"
    width: Math.min(parent ? parent.width * Theme.ownProfile.dialogWidthFraction : 360, Theme.ownProfile.dialogMaxWidth)
    padding: Theme.spacing.xl
    topPadding: Theme.spacing.xl
    buttons: [
        { text: "取消", role: "reject", name: "usernameConfirmCancel" },
        { text: "确认修改", role: "accept", name: "usernameConfirmAccept" }
    ]

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0; to: 1; duration: Motion.duration(Theme.ownProfile.dialogDuration); easing.type: Easing.OutBack }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(Theme.ownProfile.dialogDuration) }
    }

    Overlay.modal: Rectangle {
        color: Theme.ownProfile.dialogBarrier
    }

    background: Item {
        BackdropBlur {
            anchors.fill: parent
            visible: dialog.blurs
            source: dialog.backdropSource ?? parent
            sigma: Theme.ownProfile.dialogBlur
            cornerRadius: Theme.ownProfile.dialogRadius
            follows: [dialog.x, dialog.y, dialog.width, dialog.height, dialog.scale]
        }
        Rectangle {
            anchors.fill: parent
            color: dialog.blurs ? Theme.ownProfile.dialogGlass : Theme.ownProfile.dialogFill
            radius: Theme.ownProfile.dialogRadius
            border.width: 1
            border.color: Theme.ownProfile.dialogBorder
        }
    }

    // The title goes under the warning sign, in the body.
    header: Item {}
    onOpened: choices.itemAt(0)?.forceActiveFocus(Qt.TabFocusReason)

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.ownProfile.dialogIconCircle
            height: width
            radius: width / 2
            color: Theme.ownProfile.warningFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.spacing.xxl
                height: width
                glyph: "warning_outline"
                color: Theme.ownProfile.warning
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.title
            font: Theme.titleLarge.font
        }
        AppText {
            objectName: "usernameConfirmText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "修改用户名后，您的登录账号也会随之改变。\n\n新用户名: @" + dialog.username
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
                readonly property bool confirms: entry.role === "accept"

                objectName: entry.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1 // equal shares
                Layout.bottomMargin: Theme.spacing.xl
                Layout.leftMargin: index === 0 ? Theme.spacing.xl : 0
                Layout.rightMargin: index === dialog.buttons.length - 1 ? Theme.spacing.xl : 0
                implicitHeight: Theme.spacing.xxl + Theme.spacing.md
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
                    color: choice.confirms ? Theme.ownProfile.onAccent : Theme.colors.textPrimary
                    font: Theme.labelLarge.font
                }
                background: Rectangle {
                    radius: Theme.ownProfile.cardRadius
                    color: choice.confirms ? Theme.ownProfile.accent : Theme.ownProfile.dialogCancelFill
                    border.width: choice.visualFocus ? 2 : 0
                    border.color: Theme.ownProfile.accent
                }
            }
        }
    }
}
