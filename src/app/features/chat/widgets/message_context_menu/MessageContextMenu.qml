pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A message's context menu over the whole window: the blurred and tinted backdrop (a click
// on it closes), then at the menu's corner the reaction bar and, 6 px below, the action list.
// The page object decides everything; this view animates towards its `shown` and reports
// choices. Arrows walk the entries, Enter picks, Esc closes.
AppMenu {
    id: menu

    required property MessageContextMenuState menuState
    // What the backdrop blurs (where the renderer draws shader effects).
    property Item blurSource: null
    // 0 closed to 1 open, over the state's 250 ms.
    property real progress: 0
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software && blurSource !== null

    function addRows() {
        const rows = menu.menuState.rows
        for (let i = 0; i < rows.length; ++i) {
            if (i > 0)
                menu.addEntry(dividerComponent, {})
            menu.addEntry(rowComponent, { row: rows[i] })
        }
    }

    parent: Overlay.overlay
    x: menuState.left
    // A list taller than the space kept for it moves up rather than leave the window.
    y: Math.max(Theme.messageMenu.windowMargin,
                Math.min(menuState.top, (parent ? parent.height : 0) - implicitHeight - Theme.messageMenu.windowMargin))
    width: Theme.messageMenu.listWidth
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    transformOrigin: Popup.TopLeft
    scale: 0.8 + 0.2 * progress
    opacity: Math.min(1, progress)

    Component.onCompleted: {
        menu.insertEntry(0, reactionComponent, {})
        menu.addRows()
        menu.open()
    }
    // Esc, a click on the backdrop and a chosen row close the popup itself; the page object
    // then closes once, however many more clicks come meanwhile.
    onAboutToHide: menu.menuState.dismiss()

    enter: Transition {
        NumberAnimation {
            property: "progress"
            from: 0
            to: 1
            duration: Motion.duration(menu.menuState.openDuration)
            easing.type: Easing.OutBack
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "progress"
            to: 0
            duration: Motion.duration(menu.menuState.openDuration)
            easing.type: Easing.InCubic
        }
    }

    Connections {
        target: menu.menuState

        function onShownChanged() {
            if (!menu.menuState.shown)
                menu.close()
        }
    }

    Overlay.modal: Item {
        BackdropBlur {
            anchors.fill: parent
            visible: menu.blurs
            source: menu.blurSource ?? parent
            sigma: Theme.messageMenu.backdropBlur * menu.progress
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.messageMenu.backdropTint
            opacity: Theme.messageMenu.backdropOpacity * Math.min(1, menu.progress)
        }
    }

    // The reaction bar's panel, then the action list's 6 px below it.
    background: Item { // qmllint disable deferred-property-id
        implicitWidth: Theme.messageMenu.listWidth

        Rectangle {
            id: reactionPanel

            // Six reactions and the "+", each a cell, inside the panel's padding.
            width: 7 * Theme.messageMenu.reactionCell + 2 * Theme.messageMenu.panelPadding
            height: Theme.messageMenu.reactionCell + 2 * Theme.messageMenu.panelPadding
            radius: Theme.messageMenu.panelRadius
            color: Theme.messageMenu.panelFill
        }
        Rectangle {
            y: reactionPanel.height + Theme.messageMenu.panelGap
            width: parent.width
            height: parent.height - y
            radius: Theme.messageMenu.panelRadius
            color: Theme.messageMenu.panelFill
        }
        SoftShadow {
            anchors.fill: parent
            z: -1
            color: Theme.messageMenu.panelShadow
            blur: 12
            offsetY: 2
            radius: Theme.messageMenu.panelRadius
        }
    }

    Component {
        id: reactionComponent

        Item {
            implicitWidth: bar.implicitWidth
            implicitHeight: bar.implicitHeight + Theme.messageMenu.panelGap

            MessageReactionBar {
                id: bar

                menuState: menu.menuState
            }
        }
    }

    Component {
        id: rowComponent

        AppMenuItem {
            id: item

            required property var row

            objectName: "messageMenu_" + row.action
            text: row.text
            glyph: row.glyph
            destructive: row.destructive
            iconColor: row.destructive ? Theme.messageMenu.destructive : Theme.messageMenu.rowInk
            palette.windowText: row.destructive ? Theme.messageMenu.destructive : Theme.messageMenu.rowInk
            palette.light: Theme.messageMenu.rowHover
            icon.width: Theme.messageMenu.rowIcon
            icon.height: Theme.messageMenu.rowIcon
            spacing: Theme.messageMenu.rowGap
            leftPadding: Theme.messageMenu.rowPaddingX
            rightPadding: Theme.messageMenu.rowPaddingX
            topPadding: Theme.messageMenu.rowPaddingY
            bottomPadding: Theme.messageMenu.rowPaddingY
            implicitHeight: Theme.messageMenu.rowIcon + 2 * Theme.messageMenu.rowPaddingY
            font.pixelSize: Theme.messageMenu.rowFontSize

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            onTriggered: menu.menuState.chooseRow(item.row.action)
        }
    }

    Component {
        id: dividerComponent

        MenuSeparator {
            height: 0.5
            padding: 0
            leftPadding: Theme.messageMenu.dividerInset
            rightPadding: Theme.messageMenu.dividerInset

            contentItem: Rectangle {
                implicitHeight: 0.5
                color: Theme.messageMenu.divider
            }
        }
    }
}
