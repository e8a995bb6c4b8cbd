import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One hit on its card: the sender's avatar and name, the text in two lines at most and the
// date at the end; a plain hit (a private chat's) shows only its text over its time. A tap does
// nothing: the page does not jump to the message.
Item {
    id: hit

    required property string key
    required property string senderName
    required property string title
    required property string avatar
    required property string text
    required property string time
    required property bool plain

    width: ListView.view ? ListView.view.width : 0
    height: card.height + 2 * Theme.profileMedia.cardGap

    AppListRow {
        id: card

        objectName: "searchHit_" + hit.key
        x: Theme.profileMedia.cardSideInset
        y: Theme.profileMedia.cardGap
        width: parent.width - 2 * Theme.profileMedia.cardSideInset
        text: hit.title
        // A hit without a text still has a name to be read by.
        Accessible.name: hit.title.length > 0 ? hit.title : "消息"
        leftPadding: Theme.profileMedia.cardPadding
        rightPadding: Theme.profileMedia.cardPadding
        topPadding: Theme.profileMedia.cardPadding
        bottomPadding: Theme.profileMedia.cardPadding
        implicitHeight: Math.max(hit.plain ? 0 : Theme.profileMedia.hitAvatarSize, texts.implicitHeight) + topPadding + bottomPadding

        background: Rectangle {
            radius: Theme.profileMedia.cardRadius
            color: Theme.profileMedia.cardFill
            border.width: card.visualFocus ? 2 : 0
            border.color: Theme.profileMedia.accent
        }
        contentItem: Item { // qmllint disable deferred-property-id
            AvatarWidget {
                id: avatar

                visible: !hit.plain
                anchors.verticalCenter: parent.verticalCenter
                name: hit.senderName
                avatarUrl: hit.avatar
                size: Theme.profileMedia.hitAvatarSize
            }
            Column {
                id: texts

                x: hit.plain ? 0 : avatar.width + Theme.profileMedia.rowGap
                width: time.x - x - Theme.profileMedia.rowGap
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.xxs

                AppText {
                    objectName: "searchHitName"
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: hit.title
                    font: Theme.profileMedia.hitName.font
                    color: Theme.profileMedia.hitName.color
                }
                AppText {
                    objectName: "searchHitText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: Theme.profileMedia.hitTextLines
                    elide: Text.ElideRight
                    text: hit.text
                    visible: text.length > 0
                    font: Theme.profileMedia.hitText.font
                    color: Theme.profileMedia.hitText.color
                }
            }
            AppText {
                id: time

                objectName: "searchHitTime"
                x: parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                text: hit.time
                font: Theme.profileMedia.hitTime.font
                color: Theme.profileMedia.hitTime.color
            }
        }
    }
}
