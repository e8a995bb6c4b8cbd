pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Kit

// One cell of an emoji grid: the tile of its kind, handing taps and holds to the panel.
Item {
    id: cell

    required property EmojiPickerPanelModel panelModel
    required property string cellKey
    required property string cellKind
    required property string emoji
    required property string asset
    required property string label
    required property string customId
    required property url image
    required property bool favorite

    objectName: "emojiCell_" + cellKey

    Accessible.role: Accessible.Button
    Accessible.name: label

    // A tap picks, a hold toggles the favourite; the "制作" cell only taps.
    function act(held) {
        if (cellKind === "animated") {
            if (held)
                panelModel.toggleEmojiFavorite(emoji);
            else
                panelModel.selectAnimatedEmoji(emoji);
        } else if (cellKind === "custom") {
            if (held)
                panelModel.toggleCustomFavorite(customId);
            else
                panelModel.selectCustomEmoji(customId);
        } else if (cellKind === "create" && !held) {
            panelModel.openStore(EmojiPickerPanelModel.StoreCustom);
        }
    }

    // Only the tile of the cell's kind is made (a Repeater of none or one: a Loader cannot
    // make a bound component in Qt 6.4).
    Repeater {
        model: cell.cellKind === "animated" ? 1 : 0
        delegate: EmojiTile {
            x: 2
            y: 2
            width: cell.width - 4
            height: cell.height - 4
            asset: cell.asset
            fallbackText: cell.emoji
            favorite: cell.favorite
            onTapped: cell.act(false)
            onHeld: cell.act(true)
        }
    }
    Repeater {
        model: cell.cellKind === "custom" ? 1 : 0
        delegate: CustomEmojiTile {
            x: 2
            y: 2
            width: cell.width - 4
            height: cell.height - 4
            image: cell.image
            favorite: cell.favorite
            onTapped: cell.act(false)
            onHeld: cell.act(true)
        }
    }
    Repeater {
        model: cell.cellKind === "create" ? 1 : 0
        delegate: CreateEmojiTile {
            x: 4
            y: 4
            width: cell.width - 8
            height: cell.height - 8
            onTapped: cell.act(false)
        }
    }
}
