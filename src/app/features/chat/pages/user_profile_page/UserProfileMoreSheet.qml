import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The more-options sheet of another person's profile: add or remove the contact, the remark
// (contacts only), sharing, the message search and clearing the history. Each choice closes
// the sheet first; the page opens the dialog or sheet a choice asks for.
ProfileActionSheet {
    id: sheet

    required property UserProfileViewModel profile

    signal editRemark
    signal share
    signal clearHistory

    objectName: "userProfileMoreSheet"
    variant: "user"

    ProfileActionSheetItem {
        objectName: "moreToggleContact"
        label: sheet.profile.isContact ? "从联系人中移除" : "添加到联系人"
        isDestructive: sheet.profile.isContact
        onClicked: {
            sheet.close()
            sheet.profile.toggleContact()
        }
    }
    ProfileActionSheetItem {
        objectName: "moreEditRemark"
        visible: sheet.profile.isContact
        label: "修改备注"
        onClicked: {
            sheet.close()
            sheet.editRemark()
        }
    }
    ProfileActionSheetItem {
        objectName: "moreShare"
        label: "分享联系人"
        onClicked: {
            sheet.close()
            sheet.share()
        }
    }
    ProfileActionSheetItem {
        objectName: "moreSearch"
        label: "搜索消息"
        onClicked: {
            sheet.close()
            sheet.profile.searchMessages()
        }
    }
    ProfileActionSheetItem {
        objectName: "moreClear"
        label: "清空聊天记录"
        isDestructive: true
        onClicked: {
            sheet.close()
            sheet.clearHistory()
        }
    }
}
