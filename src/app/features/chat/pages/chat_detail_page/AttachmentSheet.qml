pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A sheet of attachment choices, centred and wrapping into rows. A tap closes the sheet first,
// then reports the choice's value.
AppBottomSheet {
    id: sheet

    // Each { value, label, glyph, imageAsset, color }.
    property var options: []

    signal chosen(string value)

    Item {
        implicitHeight: flow.implicitHeight + Theme.attachments.sheetBottomSpace + Theme.spacing.sm
        implicitWidth: sheet.width

        Flow {
            id: flow

            readonly property real itemWidth: Theme.attachments.optionCircle + Theme.attachments.optionGap
            readonly property int perRow: Math.max(1, Math.min(sheet.options.length,
                                                               Math.floor((sheet.width - 2 * Theme.spacing.lg + Theme.attachments.optionGap) / itemWidth)))

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: Theme.spacing.sm
            width: perRow * itemWidth - Theme.attachments.optionGap
            spacing: Theme.attachments.optionGap

            Repeater {
                model: sheet.options

                AttachmentOption {
                    required property var modelData

                    objectName: "attachmentOption_" + modelData.value
                    width: Theme.attachments.optionCircle
                    glyph: modelData.glyph
                    imageAsset: modelData.imageAsset
                    label: modelData.label
                    color: modelData.color
                    onClicked: {
                        sheet.close()
                        sheet.chosen(modelData.value)
                    }
                }
            }
        }
    }
}
