pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// "谁可以看": the four visibilities, the chosen one checked; a tap chooses and closes.
AppBottomSheet {
    id: sheet

    required property MomentPublishViewModel model

    objectName: "momentVisibilitySheet"
    title: "谁可以看"

    Column {
        id: options

        width: parent.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            height: implicitHeight + Theme.spacing.md
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: sheet.title
            font: Theme.momentPages.barTitle.font
            color: Theme.momentPages.barTitle.color
        }
        Repeater {
            model: MomentVisibilityOptions.all

            MomentVisibilityOption {
                required property visibilityOption modelData

                objectName: "visibilityOption" + modelData.visibility
                x: Theme.spacing.md
                width: options.width - 2 * Theme.spacing.md
                option: modelData
                isSelected: sheet.model.visibility.visibility === modelData.visibility
                onClicked: {
                    sheet.model.chooseVisibility(modelData.visibility)
                    sheet.close()
                }
            }
        }
    }
}
