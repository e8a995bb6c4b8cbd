pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The settings of a group or channel: a routed page with "完成", or the desktop's right panel
// (whose frame carries the title) with "保存更改". While the details load, and when there is
// no such chat, it shows its own title bar in both forms.
AppPage {
    id: root

    required property string chatId
    required embedded

    objectName: "groupEditPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasBack: pageModel.screen !== "edit"
    hasTopBar: !embedded || pageModel.screen !== "edit"
    color: Theme.colors.surfaceGrouped
    leading: IconButton {
        objectName: "groupEditClose"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.embedded && pageModel.screen === "edit"
        icon.source: "qrc:/app/assets/icons/close.svg"
        icon.color: Theme.topBarIcon
        tip: "关闭"
        onClicked: pageModel.close()
    }
    actions: AppTextButton {
        objectName: "groupEditDone"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.embedded && pageModel.screen === "edit"
        text: "完成"
        Accessible.name: text
        foreground: Theme.groups.accent
        onClicked: pageModel.save()
    }

    GroupEditViewModel {
        id: pageModel

        chatId: root.chatId
        embedded: root.embedded
        onAvatarSheetRequested: avatarSheet.open()
    }

    AppSpinner {
        objectName: "groupEditLoading"
        anchors.centerIn: parent
        visible: pageModel.screen === "loading"
    }

    AppText {
        objectName: "groupEditNotFound"
        anchors.centerIn: parent
        visible: pageModel.screen === "notFound"
        text: "聊天不存在"
        color: Theme.colors.textSecondary
    }

    GroupEditForm {
        anchors.fill: parent
        visible: pageModel.screen === "edit"
        model: pageModel
    }

    GroupAvatarSheet {
        id: avatarSheet

        model: pageModel
        onGalleryChosen: fileDialog.open()
    }

    AvatarFileDialog {
        id: fileDialog

        title: pageModel.texts.cropTitle
        onAccepted: pageModel.pickAvatar(selectedFile)
    }
}
