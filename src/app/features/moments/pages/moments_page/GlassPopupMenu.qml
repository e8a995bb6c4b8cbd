pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A moment card's menu in frosted glass: what lies behind it blurred under a translucent fill,
// the entries (red where destructive) with hairlines between them. It opens at (x, y) in the
// window, fading in and growing from its top centre; a click beside it closes it and reaches
// nothing else. Arrows walk the entries, Enter picks, Esc closes.
AppMenu {
    id: menu

    required property bool isOwnMoment
    // MomentMenuEntry values, top to bottom.
    required property var entries
    // What the glass blurs (where the renderer draws shader effects).
    property Item blurSource: null
    property bool isDark: Theme.dark
    property real progress: 0
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software && blurSource !== null

    signal action(string key)

    parent: Overlay.overlay
    width: Theme.moments.menuWidth
    modal: true
    dim: false
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    transformOrigin: Popup.Top
    scale: 0.8 + 0.2 * progress
    opacity: Math.min(1, progress)

    Component.onCompleted: {
        for (let i = 0; i < menu.entries.length; ++i) {
            if (i > 0)
                menu.addEntry(dividerComponent, {})
            menu.addEntry(entryComponent, { entry: menu.entries[i] })
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "progress"
            from: 0
            to: 1
            duration: Motion.duration(150)
            easing.type: Easing.OutBack
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "progress"
            to: 0
            duration: Motion.duration(150)
        }
    }

    Overlay.modal: Item {}

    background: Item { // qmllint disable deferred-property-id
        implicitWidth: Theme.moments.menuWidth

        SoftShadow {
            anchors.fill: parent
            color: Theme.moments.menuShadow
            blur: 16
            offsetY: 4
            radius: Theme.moments.menuRadius
        }
        BackdropBlur {
            anchors.fill: parent
            visible: menu.blurs
            source: menu.blurSource
            sigma: Theme.moments.menuBlur
            cornerRadius: Theme.moments.menuRadius
            follows: [menu.x, menu.y, menu.scale]
        }
        Rectangle {
            objectName: "glassFill"
            anchors.fill: parent
            radius: Theme.moments.menuRadius
            color: Theme.moments.menuFill
            border.width: Theme.moments.dividerWidth
            border.color: Theme.moments.menuBorder
        }
    }

    Component {
        id: entryComponent

        AppMenuItem {
            id: item

            required property var entry

            objectName: "momentMenu_" + entry.key
            implicitHeight: Theme.moments.menuEntryHeight
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            text: entry.label
            glyph: entry.icon
            destructive: entry.destructive
            iconColor: destructive ? Theme.moments.destructive : Theme.moments.menuIcon
            icon.width: Theme.moments.menuIconSize
            icon.height: Theme.moments.menuIconSize
            font: Theme.moments.menuEntry.font
            palette.windowText: destructive ? Theme.moments.destructive : Theme.moments.menuEntry.color
            background: Item {}
            onTriggered: menu.action(item.entry.key)
        }
    }

    Component {
        id: dividerComponent

        MenuSeparator {
            objectName: "momentMenuDivider"
            padding: 0
            topPadding: 0
            bottomPadding: 0
            leftPadding: Theme.moments.dividerInset
            rightPadding: Theme.moments.dividerInset

            contentItem: Rectangle {
                implicitHeight: Theme.moments.dividerWidth
                color: Theme.moments.divider
            }
        }
    }
}
