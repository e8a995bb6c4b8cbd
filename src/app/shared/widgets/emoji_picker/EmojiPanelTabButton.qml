import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A tab of the panel's top bar, 36 × 36, highlighted while selected: a smiley for the emoji
// table, a heart for the favourites, a pack's preview animation (looping only while selected).
AbstractButton {
    id: button

    required property string tabKind
    required property string tabName
    required property string previewAsset
    required property bool selected

    implicitWidth: 36
    implicitHeight: 36
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: tabName

    background: Rectangle {
        radius: Theme.radius.sm
        color: button.selected ? Theme.colors.selection
             : button.hovered || button.visualFocus ? Theme.colors.hover : "transparent"
    }

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            visible: button.tabKind !== "pack"
            glyph: button.tabKind === "emoji" ? "emoji_emotions" : "favorite_border"
            color: !button.selected ? Theme.colors.textMuted
                 : button.tabKind === "emoji" ? Theme.colors.accent : Theme.colors.destructive
            width: 20
            height: 20
        }
        VisibleLottie {
            anchors.centerIn: parent
            visible: button.tabKind === "pack"
            asset: button.tabKind === "pack" ? button.previewAsset : ""
            repeat: button.selected
            fallbackText: ""
            width: 22
            height: 22
        }
    }

    AppToolTip {
        visible: button.hovered
        text: button.tabName
    }
}
