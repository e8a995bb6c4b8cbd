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
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Item {}
    onClosed: overlay.composer._removeEmojiOverlay()

    background: Rectangle {
        radius: Theme.radius.lg
        color: Theme.colors.surfaceFloating
        border.width: 1
        border.color: Theme.colors.outline
    }

    contentItem: EmojiPickerPanel {
        objectName: "composerEmojiPanel"
        height: 360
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
