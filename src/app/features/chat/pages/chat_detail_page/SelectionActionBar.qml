import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The selection mode's bar in the composer's place: "取消", "已选择 N 条消息", and the forward
// and delete buttons, enabled once something is selected.
Rectangle {
    id: bar

    // Set by the message list's bottom slot.
    property ChatDetailPageState page: null
    readonly property ChatSelection selection: page ? page.selection : null
    readonly property bool any: selection !== null && selection.count > 0

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.sm
    color: Theme.messageMenu.barFill

    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.messageMenu.barBorder
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.sm
        anchors.rightMargin: Theme.spacing.sm
        spacing: Theme.spacing.sm

        AppTextButton {
            objectName: "selectionCancel"
            text: "取消"
            Accessible.name: text
            icon.source: "qrc:/app/assets/icons/close.svg"
            onClicked: bar.selection._exitSelectionMode()
        }
        AppText {
            objectName: "selectionCount"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: bar.selection ? bar.selection.barText : ""
            elide: Text.ElideRight
        }
        IconButton {
            objectName: "selectionForward"
            tip: "转发"
            enabled: bar.any
            icon.source: "qrc:/app/assets/icons/forward.svg"
            icon.color: enabled ? Theme.messageMenu.accent : Theme.messageMenu.disabledIcon
            onClicked: bar.selection._forwardSelectedMessages()
        }
        IconButton {
            objectName: "selectionDelete"
            tip: "删除"
            enabled: bar.any
            icon.source: "qrc:/app/assets/icons/delete.svg"
            icon.color: enabled ? Theme.messageMenu.destructive : Theme.messageMenu.disabledIcon
            onClicked: bar.selection._deleteSelectedMessages()
        }
    }
}
