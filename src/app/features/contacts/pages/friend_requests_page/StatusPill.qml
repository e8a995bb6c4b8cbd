import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A request's status: its label in its colour on a faint wash of the same colour.
Rectangle {
    id: pill

    property string label
    property color tint

    implicitWidth: text.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: text.implicitHeight + Theme.spacing.xs * 2
    radius: Theme.contacts.pillRadius
    color: Qt.alpha(tint, 0.12)

    AppText {
        id: text

        objectName: "statusPillText"
        anchors.centerIn: parent
        text: pill.label
        font: Theme.contacts.pill.font
        color: pill.tint
    }
}
