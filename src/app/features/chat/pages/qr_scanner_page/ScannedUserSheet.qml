import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The user behind a scanned code: avatar, name, "@" username and bio (server text, plain),
// then "查看资料", "添加好友" and "取消". Closing it any other way answers -1.
AppBottomSheet {
    id: sheet

    property scannedUser user

    // The action's name ("addFriend", "viewProfile", "cancel"), or "" when closed otherwise.
    signal answered(string action)

    property string answer

    color: Theme.qr.sheetSurface
    radius: Theme.qr.sheetRadius
    onAboutToShow: sheet.answer = ""
    onClosed: sheet.answered(sheet.answer)

    function choose(action: string) {
        sheet.answer = action
        sheet.close()
    }

    Column {
        width: parent.width
        topPadding: Theme.spacing.md
        bottomPadding: Theme.spacing.lg
        spacing: Theme.spacing.sm

        AvatarWidget {
            objectName: "scannedUserAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            name: sheet.user.initial
            avatarUrl: sheet.user.avatar
            size: Theme.qr.sheetAvatarSize
        }
        AppText {
            objectName: "scannedUserName"
            width: parent.width - 2 * Theme.spacing.xl
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: sheet.user.name
            font: Theme.qr.sheetName.font
            color: Theme.qr.sheetName.color
        }
        AppText {
            objectName: "scannedUserUsername"
            width: parent.width - 2 * Theme.spacing.xl
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: sheet.user.usernameLine
            font: Theme.qr.sheetMeta.font
            color: Theme.qr.sheetMeta.color
        }
        AppText {
            objectName: "scannedUserBio"
            width: parent.width - 2 * Theme.spacing.xl
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: sheet.user.bio
            font: Theme.qr.sheetMeta.font
            color: Theme.qr.sheetMeta.color
        }
        Row {
            id: buttons

            width: parent.width - 2 * Theme.spacing.xl
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: Theme.spacing.md
            spacing: Theme.spacing.md

            AppButton {
                objectName: "scannedUserProfile"
                width: (buttons.width - buttons.spacing) / 2
                height: Theme.qr.sheetButtonHeight
                kind: "outlined"
                text: "查看资料"
                onClicked: sheet.choose("viewProfile")
            }
            AppButton {
                objectName: "scannedUserAdd"
                width: (buttons.width - buttons.spacing) / 2
                height: Theme.qr.sheetButtonHeight
                text: "添加好友"
                onClicked: sheet.choose("addFriend")
            }
        }
        AppTextButton {
            objectName: "scannedUserCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "取消"
            Accessible.name: "取消"
            onClicked: sheet.choose("cancel")
        }
    }
}
