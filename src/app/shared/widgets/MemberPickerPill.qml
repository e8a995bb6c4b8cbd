import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A small rounded count tag of the member picker.
Rectangle {
    id: pill

    property string text
    property bool accented: false

    implicitWidth: label.implicitWidth + 2 * Theme.spacing.md
    implicitHeight: label.implicitHeight + Theme.spacing.xs * 2
    radius: height / 2
    color: accented ? Theme.colors.accentSoft : Theme.colors.control

    AppText {
        id: label

        anchors.centerIn: parent
        text: pill.text
        font: Theme.labelSmall.font
        color: pill.accented ? Theme.colors.accent : Theme.colors.textSecondary
    }
}
