pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The forward sheet: "转发到..." (or "转发 N 条消息到...") over the chat list's rows without the
// open chat. It opens and closes with the page object's forward part; a row picks the target.
AppBottomSheet {
    id: sheet

    required property ChatForward forward

    title: sheet.forward ? sheet.forward.title : ""
    heightFraction: sheet.forward ? sheet.forward.heightFraction : 0.7
    minDragFraction: sheet.forward ? sheet.forward.minDragFraction : 0.5
    maxDragFraction: sheet.forward ? sheet.forward.maxDragFraction : 0.9
    resizable: true
    color: Theme.messageMenu.sheetFill
    radius: Theme.messageMenu.sheetRadius
    onClosed: {
        if (sheet.forward)
            sheet.forward.closeSheet()
    }

    headerContent: AppText {
        objectName: "forwardSheetTitle"
        width: parent.width
        topPadding: Theme.spacing.xl
        bottomPadding: Theme.spacing.sm
        horizontalAlignment: Text.AlignHCenter
        text: sheet.title
        font: Theme.titleMedium.font
    }

    AppListView {
        id: list

        objectName: "forwardTargets"
        anchors.fill: parent
        model: sheet.forward ? sheet.forward.targets : null
        Accessible.name: sheet.title

        delegate: AppListRow {
            id: row

            required property string chatId
            required property string name
            required property string avatar

            objectName: "forwardTarget_" + chatId
            width: list.width
            implicitHeight: Theme.messageMenu.avatarSize + 2 * Theme.spacing.sm
            text: name
            onClicked: sheet.forward.chooseTarget(row.chatId)

            contentItem: Item { // qmllint disable deferred-property-id
                AvatarWidget {
                    id: picture

                    x: Theme.spacing.lg
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.name
                    avatarUrl: row.avatar
                    userId: row.chatId
                    size: Theme.messageMenu.avatarSize
                }
                AppText {
                    anchors.left: picture.right
                    anchors.leftMargin: Theme.spacing.md
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.lg
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.name
                    elide: Text.ElideRight
                }
            }
        }
    }

    Connections {
        target: sheet.forward

        function onSheetChanged() {
            if (sheet.forward.sheetOpen && !sheet.opened)
                sheet.open()
            else if (!sheet.forward.sheetOpen && sheet.opened)
                sheet.close()
        }
    }
}
