pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The conversation's body under the bars: the reversed message list (newest at the bottom)
// or the empty view, the bottom slot (the composer's place), the jump-to-newest button and
// the file-drop overlay. Decisions come from the ChatTimeline; this view reports scrolling
// and runs the scrolls it is asked for.
Item {
    id: root

    required property ChatTimeline timeline
    // The conversation page object; the menus and actions of the message rows reach it.
    property QtObject page: null
    // What sits under the list (the input area, the voice overlay or the selection bar).
    property Component bottomComponent: null

    // A tap on the list area that no bubble took.
    signal listTapped()
    signal selectionToggled(string messageId)
    // A long press or right click on a message (position in the window's coordinates), and a
    // long press on a sender's avatar: the context menu and mentions take them.
    signal messageOptionsRequested(string messageId, point position)
    signal mentionRequested(string senderId, string senderName)
    // The user began to scroll the list, and each step of a scroll under way.
    signal scrollStarted()
    signal scrolled()

    TimelineRowActions {
        id: rowActions
        onSelectionToggled: (messageId) => root.selectionToggled(messageId)
        onReplyTapped: (messageId) => root.timeline._scrollToMessage(messageId)
        onOptionsRequested: (messageId, position) => root.messageOptionsRequested(messageId, position)
        onMentionRequested: (senderId, senderName) => root.mentionRequested(senderId, senderName)
        onDoubleTapped: root.timeline._onDoubleTap()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: listArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            EmptyChatView {
                objectName: "emptyChatView"
                anchors.centerIn: parent
                visible: root.timeline.isEmpty
                title: root.timeline.emptyTitle
                hint: root.timeline.emptyHint
            }

            AppListView {
                id: list
                objectName: "messageList"
                Accessible.name: "消息列表"

                // Bottom to top, the content ends at 0: the newest end is one view height above
                // it. Distances from the two ends of the loaded content, in pixels.
                readonly property real newestEdge: bottomMargin - height
                readonly property real oldestEdge: originY - topMargin

                anchors.fill: parent
                visible: !root.timeline.isEmpty
                model: root.timeline.model
                verticalLayoutDirection: ListView.BottomToTop
                cacheBuffer: 400
                leftMargin: Theme.spacing.sm
                rightMargin: Theme.spacing.sm
                topMargin: Theme.spacing.md
                bottomMargin: Theme.spacing.md
                // No current row until the keyboard asks for one: the arrows walk the rows, and
                // the menu key or Shift+F10 opens the current message's menu under it.
                currentIndex: -1
                // Any kind of row: the message rows say their message.
                readonly property var currentRow: currentItem

                // The keyboard's row, ringed over the rows while the list has the focus.
                Rectangle {
                    objectName: "currentRowRing"
                    parent: list.contentItem
                    z: 1
                    visible: list.activeFocus && list.currentItem !== null
                    x: list.currentItem ? list.currentItem.x : 0
                    y: list.currentItem ? list.currentItem.y : 0
                    width: list.currentItem ? list.currentItem.width : 0
                    height: list.currentItem ? list.currentItem.height : 0
                    color: "transparent"
                    radius: Theme.radius.sm
                    border.width: 2
                    border.color: Theme.colors.accent
                }
                onActiveFocusChanged: {
                    if (activeFocus && currentIndex < 0)
                        currentIndex = Math.max(0, indexAt(width / 2, contentY + height - bottomMargin - 1));
                }
                Keys.onMenuPressed: openCurrentMenu()
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                        openCurrentMenu();
                        event.accepted = true;
                    }
                }

                function openCurrentMenu() {
                    const row = currentRow;
                    const messageId = row ? row.messageId : undefined; // dividers have none
                    if (!messageId)
                        return;
                    const under = row.mapToItem(null, Theme.spacing.lg, row.height);
                    root.messageOptionsRequested(messageId, Qt.point(under.x, under.y));
                }
                delegate: TimelineRowDelegate {
                    rowWidth: list.width - list.leftMargin - list.rightMargin
                    actions: rowActions
                }

                // Layout moves the content before it is measured; only a measured list reports.
                onContentYChanged: {
                    if (contentHeight > 0)
                        root.timeline._onScroll(newestEdge - contentY, contentY - oldestEdge);
                    if (moving)
                        root.scrolled();
                }
                onMovementStarted: root.scrollStarted()

                NumberAnimation {
                    id: scrollAnimation
                    target: list
                    property: "contentY"
                }

                function animateTo(target, duration, easing) {
                    scrollAnimation.stop();
                    const bounded = Math.max(oldestEdge, Math.min(target, newestEdge));
                    if (Motion.duration(duration) === 0) {
                        contentY = bounded;
                        return;
                    }
                    scrollAnimation.from = contentY;
                    scrollAnimation.to = bounded;
                    scrollAnimation.duration = duration;
                    scrollAnimation.easing.type = easing;
                    scrollAnimation.start();
                }

                // A row that is loaded but not built is positioned first, then centred.
                function scrollToRow(rowIndex) {
                    if (!itemAtIndex(rowIndex))
                        positionViewAtIndex(rowIndex, ListView.Contain);
                    const item = itemAtIndex(rowIndex);
                    if (item)
                        animateTo(item.y + item.height / 2 - height / 2, 400, Easing.OutCubic);
                }
            }

            TapHandler {
                acceptedButtons: Qt.LeftButton
                gesturePolicy: TapHandler.DragThreshold
                onTapped: root.listTapped()
            }
        }

        Loader {
            id: bottomSlot
            objectName: "bottomSlot"
            Layout.fillWidth: true
            sourceComponent: root.bottomComponent
        }

        // What the bottom slot shows works on the same page object as the rows.
        Binding {
            target: bottomSlot.item
            property: "page"
            value: root.page
            when: bottomSlot.item !== null
        }
    }

    ScrollToBottomButton {
        // 100 above the bottom edge, but never over the newest message's delivery mark or
        // retry: while the newest row's foot shows in the list, the button stands above the row.
        readonly property real restingY: root.height - 100 - height
        readonly property real newestRowTop: {
            void list.contentY;
            void list.count;
            void listArea.height;
            const row = list.visible ? list.itemAtIndex(0) : null;
            if (!row)
                return Infinity;
            const top = row.mapToItem(root, 0, 0).y;
            const foot = top + row.height;
            return foot > listArea.y && foot <= listArea.y + listArea.height ? top : Infinity;
        }

        objectName: "scrollToBottomButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        y: Math.max(listArea.y, Math.min(restingY, newestRowTop - Theme.spacing.sm - height))
        shown: root.timeline.showScrollToBottom
        onClicked: root.timeline._scrollToBottom()
    }

    DropArea {
        anchors.fill: parent
        onEntered: (drag) => root.timeline.setDragging(drag.hasUrls)
        onExited: root.timeline.setDragging(false)
        onDropped: (drop) => {
            root.timeline.setDragging(false);
            root.timeline._handleDroppedFiles(drop.urls);
        }
    }

    FileDropOverlay {
        objectName: "fileDropOverlay"
        anchors.fill: parent
        visible: root.timeline.isDragging
    }

    Connections {
        target: root.timeline

        function onScrollToBottomRequested() {
            list.animateTo(list.newestEdge, 300, Easing.OutQuad);
        }

        function onScrollToRowRequested(rowIndex) {
            list.scrollToRow(rowIndex);
        }
    }
}
