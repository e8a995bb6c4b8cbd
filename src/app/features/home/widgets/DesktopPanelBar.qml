import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The top bar of a right-panel frame: a back arrow that closes the panel and a centred title.
Rectangle {
    id: root

    required property string title

    signal back

    implicitHeight: 56
    color: Theme.colors.canvas

    IconButton {
        objectName: "panelBack"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.accent
        tip: "返回"
        onClicked: root.back()
    }

    AppText {
        objectName: "panelTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 112)
        elide: Text.ElideRight
        text: root.title
        color: Theme.colors.textPrimary
        font: Theme.titleLarge.font
    }
}
