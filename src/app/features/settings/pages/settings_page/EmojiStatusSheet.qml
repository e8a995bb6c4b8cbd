pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Picks or clears the emoji status: half the window over a blurred, darkened backdrop, the
// title and (only with a status) "清除" above the emoji panel. A pick that is a status closes
// the sheet and is sent; any other pick leaves it open. Where the renderer draws no shader
// effects the backdrop only darkens.
AppBottomSheet {
    id: sheet

    required property ProfileCardViewModel cardModel
    // What the backdrop blurs: the page under the sheet.
    property Item backdropSource: null
    // Whether there was a status when the sheet opened.
    property bool hadStatus: false

    objectName: "emojiStatusSheet"
    heightFraction: Theme.settingsHome.statusSheetFraction
    title: cardModel.sheetTitle

    onAboutToShow: hadStatus = cardModel.emojiStatus.length > 0

    Overlay.modal: Item {
        FrostedBackdrop {
            objectName: "emojiStatusBlur"
            anchors.fill: parent
            source: sheet.backdropSource
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.settingsHome.scrim
        }
    }

    headerContent: Item {
        width: sheet.width
        implicitHeight: heading.implicitHeight + Theme.spacing.xl + Theme.spacing.sm

        AppText {
            id: heading

            objectName: "emojiStatusTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacing.xl
            text: sheet.cardModel.sheetTitle
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        AppTextButton {
            objectName: "emojiStatusClear"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: heading.verticalCenter
            visible: sheet.hadStatus
            text: sheet.cardModel.clearText
            Accessible.name: text
            foreground: Theme.settingsHome.clearText
            onClicked: {
                sheet.close()
                sheet.cardModel.clearStatus()
            }
        }
    }

    EmojiPickerPanel {
        objectName: "emojiStatusPanel"
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        onSelected: code => {
            if (sheet.cardModel.pickStatus(code))
                sheet.close()
        }
    }
}
