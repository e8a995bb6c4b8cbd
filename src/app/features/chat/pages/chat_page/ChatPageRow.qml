pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// One row of the chat list: the ordinary row, or in edit mode the row with its check mark.
// Takes every value from the list model's roles; reports taps and chosen row actions. As the
// list's current row it hands the keyboard focus to the row shown.
FocusScope {
    id: slot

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
    required property var richPreview
    required property string pendingText
    required property bool hasPending
    required property string lastMessage
    required property string editTime
    required property bool official
    required property bool selected
    required property bool checked
    required property string typing

    property bool editing: false
    property bool desktop: true
    property ChatRowSwipeStates swipeStates

    signal tapped()
    signal actionChosen(int action)
    signal longPressed()

    objectName: "chatRow_" + chatId
    implicitHeight: 76
    height: implicitHeight

    // The touch form's strip and gestures, behind the content they slide.
    Repeater {
        id: touch

        readonly property real offset: count > 0 && itemAt(0) ? (itemAt(0) as ChatListTouchRow).offset : 0

        model: !slot.desktop && !slot.editing ? 1 : 0

        ChatListTouchRow {
            width: slot.width
            height: slot.height
            chatId: slot.chatId
            store: slot.swipeStates
            unreadCount: slot.unreadCount
            isMuted: slot.isMuted
            isPinned: slot.isPinned
            onTapped: slot.tapped()
            onLongPressed: slot.longPressed()
            onActionChosen: action => slot.actionChosen(action)
        }
    }

    // One of the two forms at a time (a Repeater keeps the other unbuilt).
    Repeater {
        model: slot.editing ? 0 : 1

        ChatListItem {
            x: -touch.offset
            focus: true
            walksByArrows: false
            width: slot.width
            height: slot.height
            chatId: slot.chatId
            name: slot.name
            avatar: slot.avatar
            colorKey: slot.colorKey
            typeTag: slot.typeTag
            isGroup: slot.isGroup
            timeLabel: slot.timeLabel
            unreadCount: slot.unreadCount
            badgeText: slot.badgeText
            isPinned: slot.isPinned
            isMuted: slot.isMuted
            emojiAvatar: slot.emojiAvatar
            nicknameColor: slot.nicknameColor
            premiumType: slot.premiumType
            senderPrefix: slot.senderPrefix
            typeIcon: slot.typeIcon
            previewText: slot.previewText
            richPreview: slot.richPreview
            pendingText: slot.pendingText
            isOfficial: slot.official
            isSelected: slot.selected
            showPendingBadge: slot.hasPending
            typingText: slot.typing
            isDesktop: slot.desktop
            onTapped: slot.tapped()
            onActionChosen: action => slot.actionChosen(action)
        }
    }

    Repeater {
        model: slot.editing ? 1 : 0

        EditableChatRow {
            width: slot.width
            height: slot.height
            name: slot.name
            avatar: slot.avatar
            colorKey: slot.colorKey
            nicknameColor: slot.nicknameColor
            emojiAvatar: slot.emojiAvatar
            timeText: slot.editTime
            lastMessage: slot.lastMessage
            typingText: slot.typing
            checked: slot.checked
            onTapped: slot.tapped()
        }
    }
}
