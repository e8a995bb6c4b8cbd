pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The reactions under a bubble: one chip per emoji, wrapped onto further lines as needed.
// An emoji of the animated table plays; any other is drawn from the colour emoji font. The
// count shows only when more than one person reacted. Chips take no taps.
Item {
    id: row

    // Maps of "emoji", "asset", "count" and "userNames" (ReactionChip).
    property var chips: []
    property real maxWidth: 240

    readonly property real naturalWidth: {
        let total = 0;
        for (let i = 0; i < chipRepeater.count; ++i) {
            const chip = chipRepeater.itemAt(i) as Rectangle;
            if (chip)
                total += chip.width + (i > 0 ? flow.spacing : 0);
        }
        return total;
    }

    implicitWidth: Math.min(maxWidth, naturalWidth)
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: row.width
        spacing: Theme.spacing.xs

        Repeater {
            id: chipRepeater
            model: row.chips

            Rectangle {
                id: chip
                objectName: "reactionChip"
                required property var modelData
                readonly property bool animated: (modelData.asset ?? "") !== ""
                readonly property string emoji: modelData.emoji ?? ""
                readonly property int count: modelData.count ?? 1

                width: content.implicitWidth + (animated ? 8 : 16)
                height: content.implicitHeight + (animated ? 4 : 8)
                radius: Theme.radius.md
                color: Theme.colors.control
                border.width: 0.5
                border.color: Theme.colors.outline

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 3

                    VisibleLottie {
                        objectName: "reactionAnimation"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.animated
                        width: chip.animated ? 22 : 0
                        height: 22
                        asset: chip.animated ? chip.modelData.asset : ""
                        fallbackText: chip.emoji
                    }

                    Text {
                        objectName: "reactionEmoji"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !chip.animated
                        text: chip.animated ? "" : chip.emoji
                        textFormat: Text.PlainText
                        font.family: "Noto Color Emoji"
                        font.pixelSize: Theme.bodySmall.size
                    }

                    Text {
                        objectName: "reactionCount"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.count > 1
                        text: chip.count > 1 ? String(chip.count) : ""
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.caption.size
                        font.weight: Font.Medium
                        color: Qt.alpha(Theme.colors.textPrimary, 0.6)
                    }
                }
            }
        }
    }
}
