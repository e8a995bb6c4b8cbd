pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Moments

// "举报动态": one row per reason and "取消". Its answer is 0 for "取消", else the reason's
// place in `reasons` plus one.
MomentDialog {
    id: dialog

    required property var reasons

    objectName: "momentReportDialog"
    title: "举报动态"
    buttons: [{ text: "取消", role: "reject", name: "momentReportCancel" }]

    Column {
        width: parent ? parent.width : 0

        Repeater {
            model: dialog.reasons

            MomentReportOption {
                required property int index
                required property string modelData

                objectName: "momentReason" + index
                width: parent.width
                label: modelData
                onClicked: {
                    dialog.chosen(index + 1)
                    dialog.accept()
                }
            }
        }
    }
}
