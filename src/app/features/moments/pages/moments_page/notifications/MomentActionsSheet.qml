import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The actions on one of my moments: make it public or private, delete it (in red), or cancel.
// Every row first closes the sheet.
AppBottomSheet {
    id: sheet

    property bool isPrivate: false

    signal toggleVisibility
    signal deleteMoment

    objectName: "momentActionsSheet"

    Column {
        width: parent.width

        MomentSheetRow {
            objectName: "momentToggleVisibility"
            width: parent.width
            glyph: sheet.isPrivate ? "globe" : "lock"
            text: sheet.isPrivate ? "设为公开" : "设为私密"
            onClicked: {
                sheet.close()
                sheet.toggleVisibility()
            }
        }
        MomentSheetRow {
            objectName: "momentDelete"
            width: parent.width
            glyph: "delete"
            text: "删除动态"
            tint: Theme.momentPages.destructive
            onClicked: {
                sheet.close()
                sheet.deleteMoment()
            }
        }
        MomentSheetRow {
            objectName: "momentSheetCancel"
            width: parent.width
            text: "取消"
            centred: true
            onClicked: sheet.close()
        }
    }
}
