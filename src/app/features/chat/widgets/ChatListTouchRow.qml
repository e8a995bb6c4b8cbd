pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// What a touch row of the chat list has behind its content: the action strip (four buttons, or
// the delete confirmation) and the row's gestures (tap, long press, horizontal drag). The
// owner slides its content left by `offset`; the swipe state decides, this lays out, animates
// and reports. Actions: 0 pin, 1 mute, 2 read, 3 delete (only after the confirmation).
Item {
    id: touch

    required property string chatId
    property ChatRowSwipeStates store
    property int unreadCount
    property bool isMuted
    property bool isPinned
    readonly property real offset: swipe.offset

    signal tapped()
    signal longPressed()
    signal actionChosen(int action)

    ChatRowSwipeState {
        id: swipe

        store: touch.store
        chatId: touch.chatId
        onSlideRequested: target => {
            slide.stop();
            slide.to = target;
            slide.start();
        }
    }

    NumberAnimation {
        id: slide

        target: swipe
        property: "offset"
        duration: Motion.duration(200)
        easing.type: Easing.OutCubic
    }

    // Built only while some of it shows (a Repeater keeps the other unbuilt).
    Repeater {
        model: swipe.offset > 0 && !swipe.confirmingDelete ? 1 : 0

        Row {
            objectName: "touchStrip"
            x: touch.width - width
            height: touch.height

            ChatListTouchRowButton {
                objectName: "stripRead"
                width: 70
                height: touch.height
                color: Theme.colors.accent
                glyph: "done_all"
                label: touch.unreadCount < 1 ? "未读" : "已读"
                onClicked: {
                    swipe.runAction();
                    touch.actionChosen(2);
                }
            }
            ChatListTouchRowButton {
                objectName: "stripMute"
                width: 70
                height: touch.height
                color: Theme.colors.warning
                glyph: touch.isMuted ? "notifications_active" : "notifications_off"
                label: touch.isMuted ? "取消静音" : "静音"
                onClicked: {
                    swipe.runAction();
                    touch.actionChosen(1);
                }
            }
            ChatListTouchRowButton {
                objectName: "stripPin"
                width: 70
                height: touch.height
                color: Theme.colors.textSecondary
                glyph: touch.isPinned ? "push_pin" : "push_pin_filled"
                label: touch.isPinned ? "取消置顶" : "置顶"
                onClicked: {
                    swipe.runAction();
                    touch.actionChosen(0);
                }
            }
            ChatListTouchRowButton {
                objectName: "stripDelete"
                width: 70
                height: touch.height
                color: Theme.colors.destructive
                glyph: "delete"
                label: "删除"
                onClicked: swipe.showDeleteConfirmation()
            }
        }
    }

    Repeater {
        model: swipe.offset > 0 && swipe.confirmingDelete ? 1 : 0

        ChatListTouchRowButton {
            objectName: "stripConfirmDelete"
            x: touch.width - width
            width: swipe.confirmWidth
            height: touch.height
            color: Theme.colors.destructive
            glyph: "delete_forever"
            iconSize: 24
            label: "删除"
            labelSize: Theme.caption.size
            labelWeight: Font.DemiBold
            onClicked: {
                swipe.confirmDelete();
                touch.actionChosen(3);
            }
        }
    }

    TapHandler {
        onTapped: {
            if (swipe.tap())
                touch.tapped();
        }
        onLongPressed: {
            swipe.longPress();
            touch.longPressed();
        }
    }

    // Sideways only: an up or down drag is the list's scroll.
    DragHandler {
        id: drag

        property real lastX: 0

        function follow() {
            const x = centroid.scenePosition.x;
            swipe.dragBy(x - lastX);
            lastX = x;
        }

        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                slide.stop();
                lastX = centroid.scenePressPosition.x;
                follow();
            } else {
                swipe.endDrag();
            }
        }
        onCentroidChanged: {
            if (active)
                follow();
        }
    }
}
