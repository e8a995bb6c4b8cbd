pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The folder strip under the search box: one pill per folder with its unread count, scrolled
// sideways when the tabs do not fit (by drag, by either wheel, and to the selected tab), with a
// fade on each side that hides more. Left and right select the neighbouring folder. Reports the
// tapped folder's index.
ListView {
    id: strip

    property var tabs
    // What lies behind the strip: the fades melt into it, and the pills lie over its blur.
    property color fadeColor
    property Item blurSource: null
    property int selectedIndex: -1
    readonly property real fadeWidth: 28

    signal tapped(int index)

    // The selected tab in full view, clear of the fades where the strip goes on.
    function revealSelected() {
        if (selectedIndex < 0 || selectedIndex >= count)
            return;
        positionViewAtIndex(selectedIndex, ListView.Contain);
        const tab = itemAtIndex(selectedIndex);
        if (!tab)
            return;
        const left = tab.x - contentX;
        const right = left + tab.width;
        if (left < fadeWidth)
            scrollBy(left - fadeWidth);
        else if (right > width - fadeWidth)
            scrollBy(right - width + fadeWidth);
    }

    function scrollBy(dx) {
        const first = originX - leftMargin;
        const last = Math.max(first, originX + contentWidth + rightMargin - width);
        contentX = Math.max(first, Math.min(last, contentX + dx));
    }

    height: 48
    orientation: ListView.Horizontal
    leftMargin: Theme.spacing.md
    rightMargin: Theme.spacing.md
    topMargin: 6
    bottomMargin: 6
    spacing: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tabs
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: "folders"
    Keys.onLeftPressed: strip.tapped(Math.max(0, strip.selectedIndex - 1))
    Keys.onRightPressed: strip.tapped(Math.min(strip.count - 1, strip.selectedIndex + 1))
    onSelectedIndexChanged: revealLater.restart()

    // After the pass that changed the selection: the tabs are laid out by then.
    Timer {
        id: revealLater
        interval: 0
        onTriggered: strip.revealSelected()
    }

    // One blur under the whole strip: every pill's backdrop, without one effect per pill.
    FrostedBackdrop {
        objectName: "folderTabsBlur"
        parent: strip
        anchors.fill: parent
        z: -1
        source: strip.blurSource
        sigma: Theme.chatHeader.blurSigma
    }

    // A mouse wheel turns vertically: either direction moves the strip sideways. An item over
    // the tabs takes every wheel event before the view: a WheelHandler lets some through to
    // the view's own animated flick, depending on how long ago the last one came.
    MouseArea {
        parent: strip
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.NoButton
        onWheel: event => {
            const delta = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x
                                                                                      : event.angleDelta.y;
            strip.scrollBy(-delta / 2);
        }
    }

    Rectangle {
        objectName: "folderFadeStart"
        parent: strip
        anchors.left: parent.left
        width: strip.fadeWidth
        height: parent.height
        visible: !strip.atXBeginning
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: strip.fadeColor }
            GradientStop { position: 1; color: Qt.alpha(strip.fadeColor, 0) }
        }
    }

    Rectangle {
        objectName: "folderFadeEnd"
        parent: strip
        anchors.right: parent.right
        width: strip.fadeWidth
        height: parent.height
        visible: !strip.atXEnd
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.alpha(strip.fadeColor, 0) }
            GradientStop { position: 1; color: strip.fadeColor }
        }
    }

    delegate: Rectangle {
        id: tab

        required property int index
        required property string title
        required property string countText
        required property bool selected

        objectName: "folderTab_" + index
        onSelectedChanged: if (selected) strip.selectedIndex = index
        // A selected tab's title turns bold and wider: it stays in view.
        onWidthChanged: if (tab.selected) revealLater.restart()
        Component.onCompleted: if (selected) strip.selectedIndex = index
        height: 36
        width: content.implicitWidth + 32
        radius: Theme.radius.xl
        color: Theme.colors.surfaceRaised
        border.width: selected ? 0 : 0.5
        border.color: Theme.colors.outline
        gradient: selected ? selectedFill : null

        Gradient {
            id: selectedFill

            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.colors.accent }
            GradientStop { position: 1; color: Theme.colors.accentBright }
        }

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tab.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmall.size
                font.weight: tab.selected ? Font.DemiBold : Font.Medium
                color: tab.selected ? Theme.colors.onAccent : Theme.colors.textPrimary
            }
            Rectangle {
                objectName: "folderCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: tab.countText.length > 0
                width: count.implicitWidth + 12
                height: count.implicitHeight + 4
                radius: height / 2
                color: tab.selected ? Qt.alpha(Theme.colors.onAccent, 0.25) : Theme.colors.accentSoft

                Text {
                    id: count

                    anchors.centerIn: parent
                    text: tab.countText
                    font.pixelSize: Theme.caption.size
                    font.weight: Font.DemiBold
                    color: tab.selected ? Theme.colors.onAccent : Theme.colors.accent
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: strip.tapped(tab.index)
        }
    }
}
