pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Moments

// The publish page's toolbar buttons in their states and the four "谁可以看" rows, side by
// side for a look at every state at once.
Rectangle {
    id: gallery

    property int chosen: 1
    property int taps: 0

    color: Theme.momentPages.pageFill

    Column {
        x: Theme.spacing.lg
        y: Theme.spacing.lg
        width: Math.min(480, gallery.width - 2 * Theme.spacing.lg)
        spacing: Theme.spacing.lg

        Row {
            objectName: "publishToolbar"
            spacing: Theme.spacing.md

            PublishToolButton { objectName: "toolEmoji"; glyph: "keyboard"; label: "表情"; isActive: true; onClicked: gallery.taps++ }
            PublishToolButton { objectName: "toolAlbum"; glyph: "photo_library"; label: "3/9"; onClicked: gallery.taps++ }
            PublishToolButton { objectName: "toolCamera"; glyph: "photo_camera"; label: "拍照"; onClicked: gallery.taps++ }
            PublishToolButton { objectName: "toolVideo"; glyph: "videocam"; label: "视频"; isDisabled: true; onClicked: gallery.taps++ }
            PublishToolButton { objectName: "toolTopic"; glyph: "tag"; label: "话题"; onClicked: gallery.taps++ }
            PublishToolButton { objectName: "toolMention"; glyph: "alternate_email"; label: "@"; onClicked: gallery.taps++ }
        }

        Rectangle {
            width: parent.width
            height: options.height
            radius: Theme.momentPages.cardRadius
            color: Theme.momentPages.cardFill

            Column {
                id: options

                width: parent.width

                Repeater {
                    model: MomentVisibilityOptions.all

                    MomentVisibilityOption {
                        required property visibilityOption modelData

                        objectName: "visibilityOption" + modelData.visibility
                        width: options.width
                        option: modelData
                        isSelected: gallery.chosen === modelData.visibility
                        onClicked: gallery.chosen = modelData.visibility
                    }
                }
            }
        }
    }
}
