import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The composer's emoji popup: the panel over a transparent barrier that closes it on a click
// beside it (and on Esc). Its place comes from the composer, captured when it opened.
Popup {
    id: overlay

    required property ChatComposer composer

    parent: Overlay.overlay
    x: overlay.composer.emojiPopupPlace.x
    y: (overlay.parent ? overlay.parent.height : 0) - overlay.composer.emojiPopupPlace.y - height
    width: 380
    height: 360
    padding: 1
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Item {}
    onClosed: overlay.composer._removeEmojiOverlay()

    background: Item {
        SoftShadow {
            objectName: "emojiPopupShadow"
            anchors.fill: parent
            radius: Theme.radius.lg
            blur: 24
            offsetY: 6
            color: Qt.alpha(Theme.colors.shadow, 0.22)
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.lg
            color: Theme.colors.surfaceFloating
            border.width: 1
            border.color: Theme.colors.outline
        }
    }

    // Inside the frame's line, with its corners, so the panel does not paint over either.
    contentItem: EmojiPickerPanel {
        objectName: "composerEmojiPanel"
        height: 360
        fill: Theme.colors.surfaceFloating
        radius: Theme.radius.lg - 1
        onSelected: (code) => overlay.composer._handleEmojiSelected(code)
    }

    Connections {
        target: overlay.composer

        function onEmojiPickerChanged() {
            if (overlay.composer.showEmojiPicker)
                overlay.open();
            else
                overlay.close();
        }
    }
}
