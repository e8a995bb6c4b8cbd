pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The menu's quick reactions: six looping animated emoji and the round "+" beside them.
Item {
    id: root

    required property MessageContextMenuState menuState

    implicitWidth: cells.implicitWidth + 2 * Theme.messageMenu.panelPadding
    implicitHeight: cells.implicitHeight + 2 * Theme.messageMenu.panelPadding

    Row {
        id: cells

        anchors.centerIn: parent

        Repeater {
            model: root.menuState.reactions

            AbstractButton {
                id: cell

                required property var modelData
                required property int index

                objectName: "menuReaction" + index
                width: Theme.messageMenu.reactionCell
                height: Theme.messageMenu.reactionCell
                padding: Theme.messageMenu.reactionInset
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.name
                onClicked: root.menuState.chooseReaction(modelData.emoji)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                background: Rectangle {
                    radius: width / 2
                    color: cell.hovered || cell.visualFocus ? Theme.messageMenu.rowHover : "transparent"
                }
                contentItem: VisibleLottie {
                    asset: cell.modelData.asset
                    fallbackText: cell.modelData.emoji
                }
            }
        }

        AbstractButton {
            id: more

            objectName: "menuMoreReactions"
            width: Theme.messageMenu.reactionCell
            height: Theme.messageMenu.reactionCell
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: "更多表情"
            onClicked: root.menuState.toggleEmojiPanel()

            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: Theme.messageMenu.moreCircle
                    height: width
                    radius: width / 2
                    color: more.hovered || more.visualFocus ? Theme.messageMenu.rowHover : Theme.messageMenu.moreFill

                    AppIcon {
                        anchors.centerIn: parent
                        width: Theme.messageMenu.moreIcon
                        height: width
                        glyph: "add"
                        color: Theme.messageMenu.rowInk
                    }
                }
            }
            background: Item {}
        }
    }
}
