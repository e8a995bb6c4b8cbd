import QtQuick
import Lanmere.Core
import Lanmere.Kit

// In a private chat with someone who is not a contact: the notice in the composer's place.
Rectangle {
    id: notice

    required property string text

    implicitHeight: label.implicitHeight + 28
    color: Theme.colors.surfaceRaised

    AppText {
        id: label

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacing.lg
        anchors.rightMargin: Theme.spacing.lg
        horizontalAlignment: Text.AlignHCenter
        text: notice.text
        font: Theme.bodySmall.font
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }
}
