import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A picker sheet's top row: its title at the left, "完成" at the right, which closes it.
Item {
    id: header

    property string title

    signal done

    implicitHeight: Math.max(titleText.implicitHeight, doneButton.implicitHeight) + Theme.spacing.sm

    AppText {
        id: titleText

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.lg
        anchors.right: doneButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        elide: Text.ElideRight
        color: Theme.colors.textPrimary
        font: Theme.titleMedium.font
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    AppTextButton {
        id: doneButton

        objectName: "pickerDoneButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        text: "完成"
        Accessible.name: text
        foreground: Theme.appearance.accent
        onClicked: header.done()
    }
}
