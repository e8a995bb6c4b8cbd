import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One pending request: the avatar, the nickname, the handle when there is one and the age,
// then reject (a red cross) and approve (a green check). The card stays as it is until the
// reloaded queue drops it.
Item {
    id: card

    required property int index
    required property string requestId
    required property string nickname
    required property string handle
    required property string avatar
    required property string age

    signal review(string requestId, bool approve)

    objectName: "joinRequestCard"
    implicitHeight: box.height

    Rectangle {
        id: box

        x: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        height: Math.max(avatar.height, texts.implicitHeight) + 2 * Theme.spacing.md
        radius: Theme.profile.sectionRadius
        color: Theme.profile.sectionFill

        AvatarWidget {
            id: avatar

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            name: card.nickname
            avatarUrl: card.avatar
            userId: card.nickname
            size: Theme.groupProfile.requestAvatarSize
        }
        Column {
            id: texts

            x: avatar.x + avatar.width + Theme.spacing.md
            width: buttons.x - x - Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "joinRequestName"
                width: parent.width
                elide: Text.ElideRight
                text: card.nickname
                font: Theme.groupProfile.memberName.font
                color: Theme.groupProfile.memberName.color
            }
            AppText {
                objectName: "joinRequestHandle"
                visible: card.handle.length > 0
                width: parent.width
                elide: Text.ElideRight
                text: card.handle
                font: Theme.groupProfile.status.font
                color: Theme.colors.accent
            }
            AppText {
                objectName: "joinRequestAge"
                text: card.age
                font: Theme.groupProfile.status.font
                color: Theme.groupProfile.subtle
            }
        }
        Row {
            id: buttons

            x: parent.width - width - Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.sm

            IconButton {
                objectName: "joinRequestReject"
                width: Theme.groupProfile.reviewButtonSize
                height: width
                icon.source: "qrc:/app/assets/icons/close.svg"
                icon.color: Theme.groupProfile.reject
                tip: "拒绝"
                background: Rectangle {
                    radius: width / 2
                    color: Theme.groupProfile.rejectFill
                }
                onClicked: card.review(card.requestId, false)
            }
            IconButton {
                objectName: "joinRequestApprove"
                width: Theme.groupProfile.reviewButtonSize
                height: width
                icon.source: "qrc:/app/assets/icons/check.svg"
                icon.color: Theme.groupProfile.approve
                tip: "通过"
                background: Rectangle {
                    radius: width / 2
                    color: Theme.groupProfile.approveFill
                }
                onClicked: card.review(card.requestId, true)
            }
        }
    }
}
