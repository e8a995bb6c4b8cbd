import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "修改备注": one field of at most 30 characters, prefilled with the remark; "保存" hands its
// trimmed text on, "取消" closes without a value.
AppDialog {
    id: dialog

    required property UserProfileViewModel profile

    signal saved(string text)

    function openWith(remark: string) {
        field.text = remark
        dialog.open()
        field.forceActiveFocus()
    }

    objectName: "userProfileRemarkDialog"
    title: "修改备注"
    buttons: [
        { text: "取消", role: "reject", name: "remarkCancel" },
        { text: "保存", role: "accept", name: "remarkSave" }
    ]
    onChosen: index => {
        if (index === 1)
            dialog.saved(field.text.trim())
    }

    AppTextField {
        id: field

        objectName: "userProfileRemarkField"
        width: parent ? parent.width : 0
        placeholderText: "填写备注名，留空则显示昵称"
        Accessible.name: "备注"
        onTextChanged: {
            const kept = dialog.profile.limitRemark(text)
            if (kept !== text)
                text = kept
        }
        Keys.onReturnPressed: dialog.choose(1)
        Keys.onEnterPressed: dialog.choose(1)
    }
}
