import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// What plain members of a group may do; each switch changes only the form until it is saved.
GroupEditCard {
    id: section

    required property GroupEditViewModel model

    title: "权限设置"

    Column {
        width: section.width

        PermissionTile {
            objectName: "permissionMuteAll"
            width: parent.width
            glyph: "volume_off"
            text: "全员禁言"
            subtitle: "开启后仅管理员和创建者可发言"
            value: section.model.allMuted
            onToggled: on => section.model.allMuted = on
        }
        RowDivider { inset: Theme.spacing.lg }
        PermissionTile {
            objectName: "permissionMedia"
            width: parent.width
            glyph: "photo"
            text: "发送媒体"
            subtitle: "成员可以发送图片、视频和文件"
            value: section.model.canSendMedia
            onToggled: on => section.model.canSendMedia = on
        }
        RowDivider { inset: Theme.spacing.lg }
        PermissionTile {
            objectName: "permissionLinks"
            width: parent.width
            glyph: "link"
            text: "发送链接"
            subtitle: "成员可以发送链接预览"
            value: section.model.canSendLinks
            onToggled: on => section.model.canSendLinks = on
        }
        RowDivider { inset: Theme.spacing.lg }
        PermissionTile {
            objectName: "permissionAddMembers"
            width: parent.width
            glyph: "person_add"
            text: "添加成员"
            subtitle: "成员可以邀请其他人加入"
            value: section.model.canAddMembers
            onToggled: on => section.model.canAddMembers = on
        }
        RowDivider { inset: Theme.spacing.lg }
        PermissionTile {
            objectName: "permissionPin"
            width: parent.width
            glyph: "push_pin"
            text: "置顶消息"
            subtitle: "允许普通成员置顶消息"
            value: section.model.canPinMessages
            onToggled: on => section.model.canPinMessages = on
        }
        RowDivider { inset: Theme.spacing.lg }
        PermissionTile {
            objectName: "permissionProtection"
            width: parent.width
            glyph: "shield"
            text: "群成员保护"
            subtitle: "开启后普通成员只能看到管理员和群主，且无法点开成员资料"
            value: section.model.memberProtection
            onToggled: on => section.model.memberProtection = on
        }
    }
}
