import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The whole announcement in a modal bottom sheet: the megaphone, "群公告" and the text,
// selectable, scrolling within the sheet when long.
AppBottomSheet {
    id: sheet

    property string text

    title: "群公告"
    leftPadding: Theme.spacing.lg + Theme.spacing.xs
    rightPadding: Theme.spacing.lg + Theme.spacing.xs
    bottomPadding: Theme.spacing.lg + Theme.spacing.xs

    Column {
        anchors.fill: parent
        spacing: Theme.spacing.lg

        Row {
            id: titleRow

            spacing: Theme.spacing.sm

            AppIcon {
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                glyph: "megaphone"
                color: Theme.colors.warning
            }

            AppText {
                objectName: "announcementSheetTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.title
                font: Theme.titleLarge.font
            }
        }

        Flickable {
            width: parent.width
            height: Math.min(body.implicitHeight, sheet.bodyMaxHeight - titleRow.height - parent.spacing)
            contentHeight: body.implicitHeight
            clip: true

            TextEdit {
                id: body

                objectName: "announcementSheetText"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                text: sheet.text
                color: Theme.onSurface
                font.pixelSize: Theme.labelMedium.size
            }

            TextLineHeight {
                document: body.textDocument
                factor: 1.6
            }
        }
    }
}
