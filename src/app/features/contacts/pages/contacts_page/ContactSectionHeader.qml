import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The letter over a section of the contact list.
Rectangle {
    id: header

    required property string section

    width: parent ? parent.width : 0
    height: Theme.contacts.sectionHeaderHeight
    color: Theme.colors.surface

    AppText {
        x: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        text: header.section
        font: Theme.contacts.sectionHeader.font
        color: Theme.contacts.sectionHeader.color
    }
}
