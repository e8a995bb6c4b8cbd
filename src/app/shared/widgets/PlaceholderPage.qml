import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Stands in for a page that is not built yet: its name and the inputs its route gave it.
// A host that handles the page's closing passes `closable: true` (among the inputs or as the
// property); the page then shows a close arrow ("关闭") that asks the host to close it.
Rectangle {
    id: root

    required property string pageName
    required property var inputs

    property bool closable: root.inputs.closable === true

    signal closeRequested

    // "name: value" for each input, by name.
    readonly property var inputLines: Object.keys(root.inputs).sort().map(name => name + ": " + String(root.inputs[name]))

    color: Theme.pageBackground

    IconButton {
        objectName: "placeholderClose"
        x: 8
        y: 8
        visible: root.closable
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.accent
        tip: "关闭"
        onClicked: root.closeRequested()
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: Theme.spacing.md

        AppText {
            objectName: "placeholderName"
            width: parent.width
            text: root.pageName
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Theme.onBackground
            font: Theme.headlineSmall.font
        }

        Repeater {
            model: root.inputLines

            AppText {
                required property string modelData

                width: parent.width
                text: modelData
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 3
                elide: Text.ElideRight
                color: Theme.bodySmall.color
                font: Theme.bodySmall.font
            }
        }

        AppTextButton {
            objectName: "placeholderBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Router.canPop
            text: "←"
            Accessible.name: "返回"
            onClicked: Router.pop()
        }
    }
}
