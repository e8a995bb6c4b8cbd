import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The action sheet of a profile screen: an optional header (title, message) and the choices on
// one card, and a separate "取消" card below it that closes the sheet. A choice only runs its
// own action: the screen's action closes the sheet first when it should. The sheet takes only
// the height it needs. Choices are ProfileActionSheetItems, in display order; they take the
// sheet's variant.
AppBottomSheet {
    id: sheet

    // "user" or "group".
    property string variant: "group"
    property string message
    default property alias items: choices.rows

    // Hands the sheet's variant to a choice (the header block has none).
    function adopt(row) {
        if (row.variant !== undefined)
            row.variant = Qt.binding(() => sheet.variant)
    }

    color: "transparent"
    radius: 0
    handleShown: false

    Column {
        objectName: "profileSheetCards"
        width: sheet.width
        topPadding: Theme.profile.sheetInset
        bottomPadding: Theme.profile.sheetInset
        spacing: Theme.profile.sheetInset

        Rectangle {
            objectName: "profileSheetCard"
            x: Theme.profile.sheetInset
            width: parent.width - 2 * Theme.profile.sheetInset
            height: choices.implicitHeight
            radius: Theme.profile.sheetRadius
            color: Theme.profile.sectionFill
            clip: true

            DividedColumn {
                id: choices

                width: parent.width
                Component.onCompleted: {
                    for (let i = 0; i < choices.rows.length; ++i)
                        sheet.adopt(choices.rows[i])
                }

                Column {
                    objectName: "profileSheetHeader"
                    visible: sheet.title.length > 0 || sheet.message.length > 0
                    width: parent.width
                    leftPadding: Theme.spacing.lg
                    rightPadding: Theme.spacing.lg
                    topPadding: Theme.spacing.md
                    bottomPadding: Theme.spacing.md
                    spacing: Theme.spacing.xs

                    AppText {
                        objectName: "profileSheetTitle"
                        visible: sheet.title.length > 0
                        width: parent.width - parent.leftPadding - parent.rightPadding
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: sheet.title
                        font: Theme.profile.sheetTitle.font
                        color: Theme.profile.sheetTitle.color
                    }
                    AppText {
                        objectName: "profileSheetMessage"
                        visible: sheet.message.length > 0
                        width: parent.width - parent.leftPadding - parent.rightPadding
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: sheet.message
                        font: Theme.labelSmall.font
                        color: Theme.profile.sheetTitle.color
                    }
                }
            }
        }
        Rectangle {
            x: Theme.profile.sheetInset
            width: parent.width - 2 * Theme.profile.sheetInset
            height: cancel.implicitHeight
            radius: Theme.profile.sheetRadius
            color: Theme.profile.sectionFill
            clip: true

            AppListRow {
                id: cancel

                objectName: "profileSheetCancel"
                width: parent.width
                text: "取消"
                topPadding: Theme.spacing.lg
                bottomPadding: Theme.spacing.lg
                implicitHeight: cancelText.implicitHeight + topPadding + bottomPadding
                onClicked: sheet.close()

                contentItem: AppText { // qmllint disable deferred-property-id
                    id: cancelText

                    text: cancel.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.profile.sheetCancel.font
                    color: Theme.colors.accent
                }
            }
        }
    }
}
