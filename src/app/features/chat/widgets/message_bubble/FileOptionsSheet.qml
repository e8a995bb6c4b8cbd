pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// What to do with a downloaded file the system cannot open: share it (only where the system
// has a share facility) or copy where it lies.
AppBottomSheet {
    id: sheet

    property string path

    signal shareChosen()
    signal copyChosen()

    bottomPadding: Theme.spacing.md

    Item {
        anchors.fill: parent
        implicitHeight: (ShareSheet.available ? shareRow.implicitHeight : 0) + placeRow.implicitHeight

        FileOptionsRow {
            id: shareRow
            objectName: "fileOptionShare"
            width: parent.width
            visible: ShareSheet.available
            text: "分享文件"
            glyph: "share"
            onClicked: {
                sheet.close();
                sheet.shareChosen();
            }
        }

        FileOptionsRow {
            id: placeRow
            objectName: "fileOptionPlace"
            y: ShareSheet.available ? shareRow.implicitHeight : 0
            width: parent.width
            text: "文件位置"
            glyph: "folder_open"
            note: sheet.path
            onClicked: {
                sheet.close();
                sheet.copyChosen();
            }
        }
    }
}
