pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One conversation of the chat list: avatar, name with its marks, time, the last-message
// preview and the unread badge or pin mark. The values come precomputed from ChatListModel's
// roles; the row only lays them out and reports a tap, or a menu action (right click, the
// Menu key or Shift+F10).
AppListRow {
    id: row

    required property string chatId
    required property string name
    required property string avatar
    required property string colorKey
    required property string typeTag
    required property bool isGroup
    required property string timeLabel
    required property int unreadCount
    required property string badgeText
    required property bool isPinned
    required property bool isMuted
    required property string emojiAvatar
    required property string nicknameColor
    required property string premiumType
    required property string senderPrefix
    required property string typeIcon
    required property string previewText
    // Animated emoji in the preview: "emojiSize" and the pieces (the prefix, text and emoji) as
    // "texts" and "assets", an emoji's asset, empty for text; an empty map for one plain text.
    required property var richPreview
    required property string pendingText

    // False: the touch form, whose gestures the row behind the content takes.
    property bool isDesktop: true
    property bool isOfficial: false
    property bool isSelected: false
    property bool showPendingBadge: false
    property string typingText

    readonly property color faint: Theme.colors.textMuted
    readonly property color previewGrey: ChatRowTints.previewLine(Theme.colors, false)
    readonly property bool typing: typingText.length > 0
    readonly property int previewEmojiSize: typing ? 0 : (richPreview.emojiSize ?? 0)

    signal tapped()
    // A row action chosen from the right-click menu: 0 pin, 1 mute, 2 read, 3 delete.
    signal actionChosen(int action)

    objectName: "chatRowContent"
    implicitHeight: 76
    // The touch form leaves presses to the row behind it.
    enabled: isDesktop
    selected: isSelected
    color: Theme.colors.surface
    text: name
    onClicked: row.tapped()
    onContextMenuRequested: (position, fromKeyboard) => menu.openFor(row, position, fromKeyboard)

    // Closing it without a choice changes nothing; delete asks for no confirmation.
    AppMenu {
        id: menu

        objectName: "chatRowMenu"

        AppMenuItem {
            objectName: "menuRead"
            text: row.unreadCount < 1 ? "标为未读" : "标为已读"
            glyph: row.unreadCount < 1 ? "mark_chat_unread" : "mark_chat_read"
            iconColor: Theme.colors.accent
            onTriggered: row.actionChosen(2)
        }
        AppMenuItem {
            objectName: "menuPin"
            text: row.isPinned ? "取消置顶" : "置顶"
            glyph: row.isPinned ? "push_pin" : "push_pin_filled"
            onTriggered: row.actionChosen(0)
        }
        AppMenuItem {
            objectName: "menuMute"
            text: row.isMuted ? "取消静音" : "静音"
            glyph: row.isMuted ? "notifications_active" : "notifications_off"
            iconColor: Theme.colors.warning
            onTriggered: row.actionChosen(1)
        }
        AppMenuSeparator {}
        AppMenuItem {
            objectName: "menuDelete"
            text: "删除"
            glyph: "delete"
            destructive: true
            onTriggered: row.actionChosen(3)
        }
    }

    AvatarWidget {
        id: avatarView
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 54
        name: row.name
        avatarUrl: row.avatar
        userId: row.colorKey
        premiumType: row.premiumType
    }

    Column {
        anchors.left: avatarView.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xs

        Item {
            width: parent.width
            height: Math.max(nameView.implicitHeight, timeView.implicitHeight)

            Row {
                id: marks
                anchors.left: parent.left
                anchors.right: timeView.left
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                ColoredNameWidget {
                    id: nameView
                    objectName: "chatName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, marks.width - marksAfter.width)
                    name: row.name
                    nicknameColor: row.nicknameColor
                    premiumType: row.premiumType
                    fontSize: Theme.titleSmall.size
                    fontWeight: Font.DemiBold
                }

                Row {
                    id: marksAfter
                    anchors.verticalCenter: parent.verticalCenter

                    Item { width: 4; height: 1; visible: row.emojiAvatar.length > 0 }
                    EmojiStatusWidget {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.emojiAvatar.length > 0
                        emoji: row.emojiAvatar
                        size: 18
                    }

                    Item { width: 4; height: 1; visible: row.isOfficial }
                    OfficialBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.isOfficial
                        size: 16
                    }

                    Item { width: 6; height: 1; visible: tag.visible }
                    Rectangle {
                        id: tag
                        objectName: "typeTag"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.typeTag.length > 0
                        width: tagText.implicitWidth + 10
                        height: tagText.implicitHeight + 4
                        radius: Theme.radius.xs
                        color: ChatRowTints.kindTag(Theme.colors, row.isGroup)

                        Text {
                            id: tagText
                            anchors.centerIn: parent
                            text: row.typeTag
                            font: Theme.badge.font
                            color: ChatRowTints.kindTagText(Theme.colors, row.isGroup)
                        }
                    }

                    Item { width: 6; height: 1; visible: row.showPendingBadge }
                    Rectangle {
                        objectName: "pendingDot"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.showPendingBadge
                        width: 8
                        height: 8
                        radius: width / 2
                        color: Theme.colors.destructive
                        border.width: 0.5
                        border.color: Qt.alpha(Theme.colors.destructive, 0.25)
                    }

                    Item { width: 4; height: 1; visible: row.isMuted }
                    AppIcon {
                        objectName: "mutedMark"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.isMuted
                        width: 16
                        height: 16
                        glyph: "volume_off"
                        color: ChatRowTints.mutedMark(Theme.colors)
                    }
                }
            }

            Text {
                id: timeView
                objectName: "chatTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeLabel
                font: Theme.labelSmall.font
                color: row.faint
            }
        }

        Item {
            width: parent.width
            height: 20

            Row {
                id: previewLine
                anchors.left: parent.left
                anchors.right: trailing.left
                anchors.rightMargin: trailing.width > 0 ? Theme.spacing.sm : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.xs

                Rectangle {
                    objectName: "pendingPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.showPendingBadge && !row.typing
                    width: pillText.implicitWidth + 12
                    height: pillText.implicitHeight + 4
                    radius: Theme.radius.sm
                    color: Theme.colors.destructiveSoft

                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: row.pendingText
                        font.pixelSize: Theme.captionSmall.size
                        font.weight: Font.DemiBold
                        color: Theme.colors.destructive
                    }
                }

                AppIcon {
                    objectName: "typeIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.typeIcon.length > 0 && !row.typing
                    width: 16
                    height: 16
                    glyph: row.typeIcon
                    color: row.previewGrey
                }

                Row {
                    id: pieces
                    objectName: "previewPieces"
                    anchors.verticalCenter: parent.verticalCenter
                    width: previewLine.width - x
                    visible: row.previewEmojiSize > 0
                    clip: true

                    Repeater {
                        model: row.previewEmojiSize > 0 ? row.richPreview.texts : []

                        EmojiTextPiece {
                            required property string modelData
                            required property int index
                            // A row changing under the view may drop its preview before the pieces go.
                            readonly property string asset: row.richPreview.assets?.[index] ?? ""

                            run: ({kind: asset.length > 0 ? "animated" : "plain", text: modelData, asset: asset})
                            font: Theme.bodySmall.font
                            color: row.previewGrey
                            emojiSize: row.previewEmojiSize
                            lineHeight: 20
                            maxWidth: Math.max(0, pieces.width - x)
                            elideAtEnd: true
                            still: true
                        }
                    }
                }

                Text {
                    id: preview
                    objectName: "chatPreview"
                    readonly property bool placeholder: !row.typing && row.senderPrefix.length === 0
                                                        && row.previewText.length === 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: previewLine.width - x
                    visible: row.previewEmojiSize === 0
                    text: row.typing ? row.typingText
                                     : (placeholder ? "快来发送第一条消息吧～" : row.senderPrefix + row.previewText)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySmall.size
                    font.italic: row.typing || placeholder
                    color: ChatRowTints.previewLine(Theme.colors, row.typing)
                    opacity: placeholder ? 0.6 : 1
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
            }

            Item {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: badge.visible ? badge.width : (pinMark.visible ? pinMark.width : 0)
                height: 20

                AppIcon {
                    id: pinMark
                    objectName: "pinMark"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.isPinned && row.unreadCount === 0
                    width: 16
                    height: 16
                    glyph: "push_pin"
                    color: row.faint
                }

                Rectangle {
                    id: badge
                    objectName: "unreadBadge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.unreadCount > 0
                    width: Math.max(height, badgeLabel.implicitWidth + 12)
                    height: badgeLabel.implicitHeight + 4
                    radius: height / 2
                    color: ChatRowTints.unreadBadge(Theme.colors, row.isMuted)

                    Text {
                        id: badgeLabel
                        anchors.centerIn: parent
                        text: row.badgeText
                        font.pixelSize: Theme.caption.size
                        font.weight: Font.Medium
                        color: Theme.colors.onAccent
                    }
                }
            }
        }
    }

    // The divider under the row, indented past the avatar.
    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: 82
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: Theme.colors.separator
    }
}
